#pragma once

#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "game/model/social/ISocialService.h"
#include "game/services/gui/GUIService.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/gui/UIControllersContext.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/TestGame.h"
#include "ui/view/View.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace duzeva::game {

class Definition;

/// Notes what the player shares.
class NotedShares final : public ISocialService {
public:
    struct Share {
        std::string type;
        Value data;
        std::optional<double> timestampSec;
    };

    std::string share(ShareData* shareData, ShareStoryData*, std::optional<double> timestampSec) override;
    void invite() override {}

    std::vector<Share> shares;
};

/// A running game of the sample world with the real root UI over the game's own package, so that the commands open
/// the real dialogs and the dialogs' events reach the real commands.
class GameDialogs : public GameUITest {
protected:
    GameDialogs();
    ~GameDialogs() override;

    /// Starts the game, then the root UI on a screen of this size in the phone's or the tablet's package.
    void start(bool phone = false, int width = 1280, int height = 800,
               RootUIController::Registration registration = registerControllers);
    /// The dialog on top, or null.
    Ref<BaseViewController> topDialog() const;
    /// The top dialog's control, by its id.
    template <class T>
    Ref<T> control(const std::string& id) const {
        return topDialog()->mainView()->component<T>(id);
    }
    /// Opens a dialog through the game's interface service, as a command would.
    Ref<ActionResponder> open(const char* dialogId, Ref<IViewData> data);
    /// Presses a button of the top dialog.
    void press(const std::string& id);
    /// Serves what the content tool built under this resource id, as the content server would.
    void serveBuilt(const std::string& resourceId);
    /// Serves the thumbnail of the definition.
    void serveThumb(const Definition* definition);
    /// Presses the device's back key.
    void back();
    /// Both clocks at once: the game's and the engine's frames.
    void run(double milliseconds);
    /// Opens and closes something once, counts the objects in use, and does it fifty times more twice, counting after
    /// each fifty. Gives each class whose count rose in both halves, as "CLASS first -> middle -> last": what each
    /// opening keeps rises in both, what a cache keeps once only in the first.
    std::string risesOverReopenings(const std::function<void()>& openAndClose);
    /// The live objects by class once a second has passed, long enough for the pictures that were asked for to load.
    std::map<std::string, int> censusOnceLoaded();

    TestGame game;
    std::unique_ptr<host::OffscreenGraphics> screen;
    std::optional<TestContent> content;
    Ref<GUIService> gameGui;
    Ref<NotedShares> shares = make<NotedShares>();
};

} // namespace duzeva::game
