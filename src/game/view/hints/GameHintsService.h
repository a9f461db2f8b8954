#pragma once

#include "game/model/station/IGameHintsService.h"
#include "runtime/WalkCopies.h"

namespace duzeva::core {
class DispatcherEvent;
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::game {

class GameSettingsService;
class IStationModel;
class ITrainGraphics;
class TrainModel;
struct StationVOSignalData;

/// Chooses what the hint arrow points at: an idle local train, else a visiting train that waits full, else an
/// international train that waits, else the first chest on the platform. It never draws; the chosen drawing places
/// the arrow on itself.
class GameHintsService final : public IGameHintsService {
public:
    static void describe(ClassBuilder<GameHintsService>& c);

    /// How long to wait for the drawing of a train that would take the hint.
    static constexpr int RETRY_MS = 1000;

    Ref<GameHintsOverlay> overlay() const override { return _hintsOverlay; }
    void init() override;
    void refreshHints() override;
    void reset() override;
    void setStationView(StationView* stationView, StationVO* station) override;
    /// Stops listening and lets the overlay go; the game's context runs it when it ends.
    void destroy();

private:
    void onStationChangedSignal(const StationVOSignalData& data);
    void onTrainsChanged(core::DispatcherEvent* event);
    void onEditModeChanged(core::DispatcherEvent* event);
    void onHintSettingChanged(core::DispatcherEvent* event);
    void showHintOnTrain(ITrainGraphics* train);
    void retryRefresh();

    Ref<IStationModel> stationModel;
    Ref<core::IApplicationContext> context;
    Ref<GameSettingsService> gameSettings;
    Ref<ui::UIFactory> uiFactory;

    Ref<StationView> _stationView;
    Ref<StationVO> _stationVO;
    Ref<ITrainGraphics> _lastTrain;
    /// -1 once a train has the hint on its locomotive; -2 after a reset.
    int _lastTrainWagonIndex = 0;
    Ref<GameHintsOverlay> _hintsOverlay;
    int _retryTimer = 0;
    WalkCopies<Ref<TrainModel>> _trainWalks;
};

} // namespace duzeva::game
