#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class IBaseControl;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

class IStationModel;
class ITrainsModel;
class SemaphoreLightController;
class TrainModel;

/// The three signal lights of the HUD, which tell at a glance whether trains wait for the player: local trains back
/// at the main station, visiting trains standing full, and international trains. A tap leads to the station or the
/// list concerned.
class SemaphoreController final : public BaseViewController {
public:
    static void describe(ClassBuilder<SemaphoreController>& c);

    explicit SemaphoreController(ui::View* hostView);

    void created() override;
    void init() override;

    /// Shows or hides the lights; ignored before `created`.
    void setVisible(bool value);
    void changeCurrentStation(const std::string& stationUid);
    void updateSemaphoreByTrain(TrainModel* trainModel);
    void updateLocalTrainSemaphore();
    void updateNpcTrainSemaphore();
    void updateItTrainSemaphore();

    const Ref<SemaphoreLightController>& localSemaphore() const { return _localSemaphore; }
    const Ref<SemaphoreLightController>& npcSemaphore() const { return _npcSemaphore; }
    const Ref<SemaphoreLightController>& itSemaphore() const { return _itSemaphore; }

private:
    /// What a light shows of its trains.
    enum class Shown { NOTHING, ARRIVING, WAITING, STANDING };

    void onItSemaphoreClicked();
    void onNpcSemaphoreClicked();
    void onLocalSemaphoreClicked();
    void onTrainStateChanged(core::DispatcherEvent* event);
    void onItTrainOverviewSeen(core::DispatcherEvent* event);
    void onFriendITsUpdated(core::DispatcherEvent* event);
    Ref<SemaphoreLightController> addLight(ui::NestedView* host, void (SemaphoreController::*onClick)());

    Ref<ITrainsModel> trainsModel;
    Ref<IStationModel> stationModel;
    Ref<ui::IBaseControl> grpLights;
    Ref<ui::NestedView> cfcLocalTrains;
    Ref<ui::NestedView> cfcNpcTrains;
    Ref<ui::NestedView> cfcItTrains;
    Ref<SemaphoreLightController> _localSemaphore;
    Ref<SemaphoreLightController> _itSemaphore;
    Ref<SemaphoreLightController> _npcSemaphore;
    Ref<ui::View> _hostView;
    /// Unset until the light is first shown.
    std::optional<Shown> _localShown;
    std::optional<Shown> _npcShown;
};

} // namespace duzeva::game
