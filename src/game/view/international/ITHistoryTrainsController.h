#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
class Scroller;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class IGUIService;
class IPlayerModel;
class ITrainsModel;

/// The international trains that the player has received, newest as the server lists them: who sent each, when it
/// came, the train and what it brought. Its tabs leave for the player's own trains of each kind.
class ITHistoryTrainsController final : public BaseViewController {
public:
    static void describe(ClassBuilder<ITHistoryTrainsController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;

    // The controls, by the names that the view gives them.
    Ref<ui::ToggleButton> btnLocalTrains;
    Ref<ui::ToggleButton> btnInternationalTrains;
    Ref<ui::ToggleButton> btnDepotTrains;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listHistory;
    Ref<ui::IBaseControl> sldHistory;

private:
    void onListMaxPositionChanged();
    void onBtnLocalTrainsTriggered();
    void onBtnInternationalTrainsTriggered();
    void onBtnDepotTrainsTriggered();
    void onBtnCloseTriggered();
    void openTrainManagement(const char* viewState);

    Ref<IGUIService> guiService;
    Ref<IPlayerModel> playerModel;
    Ref<ITrainsModel> trainsModel;
};

} // namespace duzeva::game
