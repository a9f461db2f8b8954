#pragma once

#include "game/view/trains/assembly/send/ICYSendButtonsContollerZentile.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class ToggleButton;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class CYButtonCompositeViewZentile;
class ICYSendButtonsContollerDelegateZentile;
class IPlayerModel;
class ITrainsModel;

/// The phone's send buttons: a toggle that opens a group of three, one for each kind, of which a kind that the
/// train does not fit or that its level has not opened is disabled, with the reason under it.
class CYSendButtonsControllerMobileZentile final : public ICYSendButtonsContollerZentile {
public:
    static void describe(ClassBuilder<CYSendButtonsControllerMobileZentile>& c);

    CYSendButtonsControllerMobileZentile(ICYSendButtonsContollerDelegateZentile* cyView, Ref<ui::View> view,
                                         Ref<ITrainsModel> trainsModel, Ref<IPlayerModel> playerModel);

    void init() override;
    void clear() override;
    void updateState(bool stateChanged) override;
    void hideButtons() override;
    void updateButtonCompositeView() override;
    void dispose() override;

    const Ref<CYButtonCompositeViewZentile>& station() const { return _buttonControllerStation; }
    const Ref<CYButtonCompositeViewZentile>& international() const { return _buttonControllerIT; }
    const Ref<CYButtonCompositeViewZentile>& depot() const { return _buttonControllerDepot; }

    Ref<ui::IBaseControl> scSendButtons;
    Ref<ui::ToggleButton> btnSend;

private:
    void onButtonClickedDepot() { dispatchButtonClicked("depot"); }
    void onButtonClickedIT() { dispatchButtonClicked("it"); }
    void onButtonClickedStation() { dispatchButtonClicked("local"); }
    void dispatchButtonClicked(const std::string& trainType);
    void onSendToggleButtonTriggered(bool selected);
    void updateSendButtons();
    Ref<CYButtonCompositeViewZentile> composite(const std::string& id);

    Ref<CYButtonCompositeViewZentile> _buttonControllerStation;
    Ref<CYButtonCompositeViewZentile> _buttonControllerIT;
    Ref<CYButtonCompositeViewZentile> _buttonControllerDepot;
    Weak<ICYSendButtonsContollerDelegateZentile> _cyView;
    Ref<ui::View> _view;
    Ref<ITrainsModel> _trainsModel;
    Ref<IPlayerModel> _playerModel;
};

} // namespace duzeva::game
