#pragma once

#include "core/signals/Signal.h"
#include "game/services/gui/IRootUIController.h"
#include "game/view/gui/ControllerTables.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::ui {
class Group;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class IGUIService;
class IProfitTooltipService;
class IStationController;
class IStationModel;
class IControllersFactory;
class IViewController;
class UIControllersContext;
class ZentilePopupContainer;

/// The root of the game's interface: screens at the bottom, popups over them and dialogs on top. It lets queued popups
/// out one at a time while the HUD is shown, tells covered controllers that they are blocked, shows the station only
/// while nothing covers the HUD, and routes the back key.
///
/// The last step of the start-up makes it, injects it, calls `init` and hands it to the GUI service, which destroys it
/// with the game.
class RootUIController final : public IRootUIController {
public:
    static void describe(ClassBuilder<RootUIController>& c);

    /// Fills the tables of screens, popups and dialogs.
    using Registration = void (*)(ControllerTables& tables);

    explicit RootUIController(Registration registration = registerControllers) : _registration(registration) {}

    /// After every change of what is open: whether a screen, a popup and a dialog are.
    static inline core::Signal3<bool, bool, bool> onChange;

    /// Builds the layers and listens to the stage.
    void init();
    /// Makes a controller ahead of its first opening.
    void createScreenControllerToCache(const std::string& screenName);
    void createPopupControllerToCache(const std::string& popupId);

    void showViewScreen(const std::string& screenName, IViewData* data) override;
    void closeScreens() override;
    bool hasScreen(const std::string& screenName) const override;
    void showPopup(const std::string& popupId, IViewData* data) override;
    Ref<ActionResponder> showDialog(const std::string& dialogId, IViewData* data) override;
    std::string getCurrentDialogControllerId() const override;
    Ref<ActionResponder> getCurrentDialogResponder() const override;
    /// Whether the HUD is the screen and nothing covers it.
    bool isStationShown() const override;
    void destroy() override;

    /// The back key, which the native stage reports.
    void onBackButtonDown(Callback<> preventDefault);

    const Ref<UIControllersContext>& screens() const { return _screensContext; }
    const Ref<UIControllersContext>& popups() const { return _popupsContext; }
    const Ref<UIControllersContext>& dialogs() const { return _dialogsContext; }

private:
    void postConstruct();
    void onBackButtonInEditMode();
    Ref<UIControllersContext> makeContext(double maxWidth, bool stretchHeight, Ref<IControllersFactory> factory);
    void onNativeStageResize(int width, int height);
    void onControllerInit(IViewController* controller);
    void onControllerRemoved(IViewController* controller);
    void onDialogRemoved(IViewController* controller);
    void showPopupInternal();
    void uiChange();
    void openQuitGameDialog();
    bool isMainHudShown() const;

    Ref<core::IApplicationContext> context;
    Ref<ui::UIFactory> uiFactory;
    Ref<IStationController> stationController;
    Ref<IStationModel> stationModel;
    Ref<IGUIService> guiService;
    Ref<IProfitTooltipService> profitTooltipService;

    Registration _registration;
    Ref<ui::Group> _tooltipLayer;
    Ref<UIControllersContext> _dialogsContext;
    Ref<UIControllersContext> _popupsContext;
    Ref<UIControllersContext> _screensContext;
    Ref<ControllersFactory> _screensFactory;
    std::vector<Ref<ZentilePopupContainer>> _layers;
    bool _destroyed = false;
};

} // namespace duzeva::game
