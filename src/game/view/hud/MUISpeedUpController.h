#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
}

namespace duzeva::game {

class ITimeService;
class ITrainsModel;
class TrainModel;

/// Counts down to the return of the player's next local train, and offers to speed it up when tapped.
class MUISpeedUpController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUISpeedUpController>& c);

    explicit MUISpeedUpController(ui::View* hostView);

    void created() override;
    void init() override;

    void setVisibility(bool value);
    void updateClosestTrain();
    void updateClosestTrainBtn();

private:
    void onCurrentStationChanged(core::DispatcherEvent* event);
    void onTrainInDestinationChanged(core::DispatcherEvent* event);
    void onSpeedUpTrain();

    Ref<ITimeService> timeService;
    Ref<ITrainsModel> trainsModel;
    Ref<ui::Button> btnSpeedUp;
    Ref<TrainModel> _closestTrain;
    bool _visibility = false;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
