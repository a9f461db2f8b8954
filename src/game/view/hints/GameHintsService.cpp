#include "game/view/hints/GameHintsService.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/hints/GameHints.h"
#include "game/view/hints/GameHintsOverlay.h"
#include "game/view/station/StationView.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <initializer_list>

namespace duzeva::game {

namespace {

constexpr int LOCOMOTIVE = -1;
constexpr int AFTER_RESET = -2;

bool isOneOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* option : options) {
        if (value == option) {
            return true;
        }
    }
    return false;
}

bool waitsAsLocal(const TrainModel& train) {
    return isOneOf(train.state(), {TrainState::LOCAL_AT_STATION, TrainState::LOCAL_IN_DESTINATION}) &&
           train.subState() == TrainSubState::IDLE && train.trainType() == TrainType::LOCAL;
}

bool waitsAsVisitor(const TrainModel& train) {
    return train.state() == TrainState::NPC_FULL && train.subState() == TrainSubState::IDLE &&
           isOneOf(train.trainType(), {TrainType::FRIEND_NPC, TrainType::NPC});
}

bool waitsAsInternational(const TrainModel& train) {
    return isOneOf(train.state(), {TrainState::IT_IDLE, TrainState::NPC_FULL}) &&
           train.subState() == TrainSubState::IDLE &&
           isOneOf(train.trainType(), {TrainType::IT, TrainType::CONTRACTOR_IT, TrainType::FRIEND_IT});
}

/// Puts the trains on the highest rail first, and keeps those on one rail in their order. An insertion sort, which
/// needs no storage of its own: a station has a few dozen trains at most.
void sortByRailFromTheTop(std::vector<Ref<TrainModel>>& trains) {
    for (std::size_t sorted = 1; sorted < trains.size(); ++sorted) {
        for (std::size_t i = sorted; i > 0 && trains[i - 1]->sortRailId() < trains[i]->sortRailId(); --i) {
            std::swap(trains[i - 1], trains[i]);
        }
    }
}

constexpr const char* TRAIN_EVENTS[] = {TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, TrainsModelEvent::TRAIN_STATE_CHANGED,
                                        TrainsModelEvent::TRAIN_TYPE_CHANGED, ChestModelEvent::CHEST_SPAWNED,
                                        ChestModelEvent::CHESTS_UPDATED};

} // namespace

void GameHintsService::describe(ClassBuilder<GameHintsService>& c) {
    c.inject(&GameHintsService::stationModel)
        .inject(&GameHintsService::context)
        .inject(&GameHintsService::gameSettings)
        .inject(&GameHintsService::uiFactory)
        .preDestroy(&GameHintsService::destroy);
}

void GameHintsService::init() {
    const auto dispatcher = context->dispatcher();
    // A game without a window has no arrow to draw, but still follows what would have the hint.
    if (uiFactory) {
        _hintsOverlay = make<GameHintsOverlay>(uiFactory);
        _hintsOverlay->setObjectScale(ui::ViewFactory::gameObjectScale());
    }
    for (const char* type : TRAIN_EVENTS) {
        dispatcher->addEventListener(type, bound(this, &GameHintsService::onTrainsChanged));
    }
    dispatcher->addEventListener(StationModelEvent::EDIT_MODE, bound(this, &GameHintsService::onEditModeChanged));
    dispatcher->addEventListener(GameSettingsServiceEvent::HINTS_TOGGLE,
                                 bound(this, &GameHintsService::onHintSettingChanged));
}

void GameHintsService::destroy() {
    if (context) {
        const auto dispatcher = context->dispatcher();
        for (const char* type : TRAIN_EVENTS) {
            dispatcher->removeEventListener(type, bound(this, &GameHintsService::onTrainsChanged));
        }
        dispatcher->removeEventListener(StationModelEvent::EDIT_MODE,
                                        bound(this, &GameHintsService::onEditModeChanged));
        dispatcher->removeEventListener(GameSettingsServiceEvent::HINTS_TOGGLE,
                                        bound(this, &GameHintsService::onHintSettingChanged));
    }
    if (const auto overlay = std::exchange(_hintsOverlay, nullptr)) {
        if (GameHints::view.get() == overlay.get()) {
            GameHints::view = nullptr;
        }
        overlay->dispose();
    }
    if (_stationVO) {
        _stationVO->onSignal.remove(bound(this, &GameHintsService::onStationChangedSignal));
    }
    core::TimeUtils::clearTimeout(std::exchange(_retryTimer, 0));
    _stationVO = nullptr;
    _stationView = nullptr;
    _lastTrain = nullptr;
}

void GameHintsService::setStationView(StationView* stationView, StationVO* station) {
    if (_stationVO) {
        _stationVO->onSignal.remove(bound(this, &GameHintsService::onStationChangedSignal));
    }
    _stationView = stationView;
    _stationVO = station;
    if (_stationVO) {
        _stationVO->onSignal.add(bound(this, &GameHintsService::onStationChangedSignal));
    }
    reset();
    refreshHints();
}

void GameHintsService::reset() {
    _lastTrain = nullptr;
    _lastTrainWagonIndex = AFTER_RESET;
    if (_hintsOverlay) {
        _hintsOverlay->clearArrow();
    }
}

void GameHintsService::onStationChangedSignal(const StationVOSignalData& data) {
    if (data.type != StationVOSignalData::RAILS_CHANGED) {
        return;
    }
    // The trains are laid on the new rails in this frame; the decision waits for them.
    reset();
    core::TimeUtils::onNextFrame(bound(this, &GameHintsService::refreshHints));
}

void GameHintsService::onTrainsChanged(core::DispatcherEvent* event) {
    refreshHints();
}

void GameHintsService::onEditModeChanged(core::DispatcherEvent* event) {
    reset();
    refreshHints();
}

void GameHintsService::onHintSettingChanged(core::DispatcherEvent* event) {
    reset();
    refreshHints();
}

void GameHintsService::showHintOnTrain(ITrainGraphics* train) {
    train->showGameHintsArrow(LOCOMOTIVE);
    _lastTrain = train;
    _lastTrainWagonIndex = LOCOMOTIVE;
}

void GameHintsService::retryRefresh() {
    _retryTimer = 0;
    refreshHints();
}

void GameHintsService::refreshHints() {
    if (!gameSettings || !gameSettings->hintsOn() || stationModel->inEditMode()) {
        return;
    }
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    if (!station || !_stationView || !station->railsModel()) {
        return;
    }
    const auto trainPlane = _stationView->getTrainPlane();
    if (!trainPlane) {
        return;
    }
    // Trains leave and arrive in any frame, and each time the hint is decided again: the copy keeps its storage, and
    // the sort needs none.
    auto walk = _trainWalks.take(station->railsModel()->getTrains());
    sortByRailFromTheTop(walk.items());

    // A train's drawing may still be loading when the station is first shown; such a train is looked at again.
    bool drawingsPending = false;
    // Each pass keeps the last train that qualifies, which is the one on the lowest rail; the train that has the
    // hint keeps it while it qualifies.
    const auto pass = [&](bool (*qualifies)(const TrainModel&), bool keepsWagonIndex) {
        Ref<ITrainGraphics> candidate;
        for (const auto& train : walk) {
            if (!qualifies(*train)) {
                continue;
            }
            const auto drawing = trainPlane->getTrain(train->uid());
            if (!drawing) {
                drawingsPending = true;
                continue;
            }
            if (drawing == _lastTrain) {
                if (keepsWagonIndex || _lastTrainWagonIndex == LOCOMOTIVE) {
                    return true;
                }
                showHintOnTrain(drawing);
                return true;
            }
            candidate = drawing;
        }
        if (!candidate) {
            return false;
        }
        if (keepsWagonIndex) {
            candidate->showGameHintsArrow();
            _lastTrain = candidate;
        } else {
            showHintOnTrain(candidate);
        }
        return true;
    };
    const bool decided =
        pass(&waitsAsLocal, false) || pass(&waitsAsVisitor, true) || pass(&waitsAsInternational, false);
    if (drawingsPending && _retryTimer == 0) {
        _retryTimer = core::TimeUtils::setTimeout(bound(this, &GameHintsService::retryRefresh), RETRY_MS);
    }
    if (decided) {
        return;
    }
    // With no train waiting, the platform's first chest has the hint. It takes the hint from the trains altogether,
    // so that a train that qualifies again gets it back instead of finding it "already there".
    _lastTrain = nullptr;
    _lastTrainWagonIndex = AFTER_RESET;
    if (const auto chest = _stationView->getFirstChest()) {
        chest->showGameHintsArrow();
        return;
    }
    if (_hintsOverlay) {
        _hintsOverlay->clearArrow();
    }
}

} // namespace duzeva::game
