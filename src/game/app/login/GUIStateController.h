#pragma once

#include "game/app/login/LoginState.h"
#include "ui/base/ControlInterfaces.h"

namespace duzeva::ui {
class UIFactory;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

/// A login state with a screen, which lies on top of the login's UI for as long as the state is the current one.
class GUIStateController : public virtual LoginState {
public:
    void enterState() override;
    void exitState() override;
    void dispose() override;

    const Ref<ui::View>& view() const { return _view; }

protected:
    explicit GUIStateController(const std::string& viewName);

    /// Fills the fields that the subclass describes as components. Its constructor calls this.
    void mapComponents();

    /// Makes the screen ready for the player, each time before it is shown.
    virtual void init() = 0;

    /// Has a press of the button end the state with that action.
    void leaveOn(ui::IHaveInteraction* button, const char* action);

    Ref<ui::UIFactory> _factory;
    Ref<ui::View> _view;

private:
    void controllerInit();
    void controllerExit();
    void onNativeStageResize();

    bool _isShown = false;
};

} // namespace duzeva::game
