#pragma once

#include "game/view/trains/assembly/send/ICYSendButtonsContollerZentile.h"

#include <string>

namespace duzeva::ui {
class Button;
class IBaseControl;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class ICYSendButtonsContollerDelegateZentile;
class IPlayerModel;
class ITrainsModel;

/// The tablet's send buttons: for each kind a send button, used while wagons are missing, which asks first, a finish
/// twin for a complete train, and a warning. A kind without a free slot offers the shop's slot extensions instead; a
/// kind below its level is locked.
class CYSendButtonsControllerZentile final : public ICYSendButtonsContollerZentile {
public:
    static void describe(ClassBuilder<CYSendButtonsControllerZentile>& c);

    static constexpr const char* ACTION_OPEN_SHOP = "open_shop";
    static constexpr const char* ACTION_CLOSE = "close";

    CYSendButtonsControllerZentile(ICYSendButtonsContollerDelegateZentile* cyView, Ref<ui::View> view,
                                   Ref<ITrainsModel> trainsModel, Ref<IPlayerModel> playerModel);

    void init() override {}
    void clear() override {}
    void updateState(bool stateChanged) override;
    void hideButtons() override;
    void updateButtonCompositeView() override;
    void dispose() override;

    int freeSlotsCountWith(const std::string& trainType) const;
    bool hasFreeSlotsFor(const std::string& trainType) const { return freeSlotsCountWith(trainType) >= 0; }

    Ref<ui::Button> btnSendToStation;
    Ref<ui::Button> btnSendToInternational;
    Ref<ui::Button> btnSendToDepot;
    Ref<ui::Button> btnSendToStationFinish;
    Ref<ui::Button> btnSendToInternationalFinish;
    Ref<ui::Button> btnSendToDepotFinish;
    Ref<ui::IBaseControl> imgSendToDepotWarning;
    Ref<ui::IBaseControl> imgSendToInternationalWarning;
    Ref<ui::IBaseControl> imgSendToStationWarning;

private:
    void onSendToStation() { sendTrain("local", true); }
    void onSendToStationFinish() { sendTrain("local", false); }
    void onSendToDepot() { sendTrain("depot", true); }
    void onSendToDepotFinish() { sendTrain("depot", false); }
    void onSendToInternational() { sendTrain("it", true); }
    void onSendToInternationalFinish() { sendTrain("it", false); }
    void sendTrain(const std::string& trainType, bool confirmation);
    void onNotEnoughSlotsDialogResponse(ActionResponder* responder, std::string action);
    void showButtons();
    void updateKind(const std::string& trainType, ui::Button* send, ui::Button* finish, ui::IBaseControl* warning,
                    const std::string& fits, const std::string& full, const std::string& locked);

    Ref<ITrainsModel> _trainsModel;
    Ref<IPlayerModel> _playerModel;
    Weak<ICYSendButtonsContollerDelegateZentile> _cyView;
    Ref<ui::View> _view;
};

} // namespace duzeva::game
