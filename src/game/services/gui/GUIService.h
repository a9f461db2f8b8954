#pragma once

#include "core/log/ILogger.h"
#include "game/model/gui/IGUIService.h"

namespace duzeva::game {

class IRootUIController;

/// The game's one way to open screens, popups and dialogs. It hands each request to the root UI controller, and drops
/// those that come before the root exists.
class GUIService final : public IGUIService {
public:
    static void describe(ClassBuilder<GUIService>& c);

    GUIService();

    /// Once, when the game's UI has been built.
    void setRootUIController(IRootUIController* controller);
    /// Ends the root UI with the game's context.
    void destroy();
    /// Null until the game's UI has been built.
    IRootUIController* rootUIController() const { return _rootUIController.get(); }

    void showViewScreen(const std::string& screenName, Ref<IViewData> data = nullptr) override;
    void closeScreens() override;
    bool hasScreen(const std::string& screenName) const override;
    void showPopupWindow(const std::string& popupId, Ref<IViewData> data = nullptr) override;
    Ref<ActionResponder> showNewDialog(const std::string& dialogId, Ref<IViewData> data = nullptr) override;
    /// Only the dialog on top is compared: a wait dialog under another one does not keep a second from opening.
    Ref<ActionResponder> showProgressModalDialog(Ref<IViewData> data = nullptr) override;
    bool isStationShown() const override;

    bool inITOverview() const override { return _inITOverview; }
    void setInITOverview(bool value) override { _inITOverview = value; }

private:
    Ref<core::ILogger> _logger;
    bool _inITOverview = false;
    Ref<IRootUIController> _rootUIController;
};

} // namespace duzeva::game
