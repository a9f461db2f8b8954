#pragma once

#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "game/core/Config.h"
#include "game/model/gui/ActionResponder.h"
#include "support/game/model/TestGame.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class LocomotiveDefinition;
class MuseumModel;

/// The museum's screens over the game's packages, in a game of the sample world whose museum holds the given
/// locomotives. Each screen is made as the screens context makes it, and opened with a responder that notes what it
/// asks for.
class MuseumFixture : public GameUITest {
protected:
    MuseumFixture();
    ~MuseumFixture() override;

    /// Starts the game with this collection ("1,2,4") and confirmed level; the player speaks `locale`.
    void start(const std::string& collected, int confirmed = 0, const std::string& locale = "en_GB");
    /// Loads the package, unless a test did, and maps the game's services for the screens.
    void prepare(bool phone = false);

    /// Makes the screen once and opens it with the data, on the whole UI.
    template <class Screen>
    Ref<Screen> open(Ref<Screen>& screen, Ref<IViewData> data = nullptr) {
        prepare(Config::IS_MOBILE);
        if (!screen) {
            screen = createController<Screen>(*game.context);
            framework->addChildAt(screen->view(), 0);
        }
        responders.push_back(respondAndStart(screen, data, answers));
        settle();
        return screen;
    }

    /// Serves every picture that the museum shows, as the content tool built them, and lets them load.
    void servePictures();

    Ref<MuseumModel> museum() const;
    Ref<LocomotiveDefinition> locomotive(const std::string& id) const;
    /// The ids of the screens that were asked for since the last call, with their data.
    std::vector<RecordingGUI::Opening> takeScreens();
    std::vector<std::string> takeTracking();

    TestGame game;
    std::optional<TestContent> content;
    std::vector<Ref<ActionResponder>> responders;
    std::vector<std::string> answers;
};

} // namespace duzeva::game
