/*
 * Brings visiting trains to the player's NPC station, on a random timer or for a whistle. The
 * timer sends nothing itself: it dispatches an event, and `sendNPCToStation` does the work when
 * called. If the trains model holds no NPC trains, that method asks the server for some and
 * returns null, and the send is tried again one frame after the response. Two flags steer this:
 * `_waitingForNPC` blocks sends while a request is out, and `_fetchWasEmpty` blocks further
 * requests until the timer fires or is reset.
 */
#include "game/model/train/NPCTimerService.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::game {

namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<NPCTimerService>());
}

} // namespace

std::string SendNPCTrainToStation::module() const {
    return ModuleName::TRAIN_NPC;
}

Value SendNPCTrainToStation::params() const {
    return Value::map({{"is_whistle", _isWhistle}, {"train_id", _trainId}, {"arrival", _arrival}});
}

Value GetNPCTrainsMessage::variables() const {
    return Value::map({{"data", std::string(ModuleName::TRAIN_NPC) + "/get_data"}});
}

void NPCTimerService::describe(ClassBuilder<NPCTimerService>& c) {
    c.inject(&NPCTimerService::stationModel)
        .inject(&NPCTimerService::trainsModel)
        .inject(&NPCTimerService::playerModel)
        .inject(&NPCTimerService::timeService)
        .inject(&NPCTimerService::connectionService)
        .inject(&NPCTimerService::context)
        .inject(&NPCTimerService::gameSettingsDefinitions)
        .preDestroy(&NPCTimerService::destroy);
}

int NPCTimerService::getPromoTrainsAtStationCount(const TrainList& trains) {
    return static_cast<int>(std::ranges::count_if(trains, [](const TrainModel* train) {
        return train->state() == TrainState::PROMO_ON_THE_ROAD && train->subState() == TrainSubState::IDLE;
    }));
}

// Looks at the state alone, not the sub-state, and gives an empty string when no promo train is on
// the road.
std::string NPCTimerService::getBlockingPromoTrainRailType(const TrainList& trains) {
    for (const auto& train : trains) {
        if (train->state() == TrainState::PROMO_ON_THE_ROAD) {
            return train->railType();
        }
    }
    return {};
}

// Does nothing while a timer runs, so repeated calls don't put off the next visitor.
void NPCTimerService::startNPCTimer() {
    const bool isUnlocked =
        GameComponents::instance->getFeatureState(GameComponents::NPC) == GameComponents::STATE_SHOW;
    if (isUnlocked && _npcTimerId == NO_TIMER) {
        resetAndStopNPCTimer();
    }
}

// Ends with a timer running, on a newly drawn delay, and doesn't check whether the feature is
// unlocked.
void NPCTimerService::resetAndStopNPCTimer() {
    // Refills of the station, which are frequent, start the timer afresh when they place a visitor or have no room for
    // one. Bound while the old timer still holds its binding, and started on the timer kept from before, that allocates
    // nothing.
    const Callback<> onTimer = bound(this, &NPCTimerService::onNPCTimer);
    stopTimer();
    _fetchWasEmpty = false;
    const int delayMs = drawSpawnTimeMs();
    if (_npcTimer) {
        _npcTimerId = _npcTimer->restartAsInterval(onTimer, delayMs);
    } else {
        _npcTimer = make<core::IdTimer>(onTimer, delayMs, true);
        _npcTimerId = _npcTimer->getId();
    }
}

void NPCTimerService::destroy() {
    stopTimer();
}

// Forgetting the id is what lets `startNPCTimer` start a timer again.
void NPCTimerService::stopTimer() {
    core::TimeUtils::clearInterval(std::exchange(_npcTimerId, NO_TIMER));
}

int NPCTimerService::drawSpawnTimeMs() const {
    static const std::string minimum = GameSettingId::NPC_SPAWN_TIME_MIN;
    static const std::string maximum = GameSettingId::NPC_SPAWN_TIME_MAX;
    const int seconds = core::RandomUtil::getRandomInt(gameSettingsDefinitions->getSettingInt(minimum),
                                                       gameSettingsDefinitions->getSettingInt(maximum));
    // Multiplied as a double, because an int product would overflow above 2,147,483 seconds. A
    // draw of 90 gives 90000 ms.
    return toInt(seconds * 1000.0);
}

void NPCTimerService::onNPCTimer() {
    // Cleared before the event goes out, so that a listener that sends a train in answer can ask
    // the server again.
    _fetchWasEmpty = false;
    context->dispatch(make<NPCTrainEvent>(NPCTrainEvent::SEND_TO_STATION));
}

Ref<StationRailsModel> NPCTimerService::npcRails() const {
    return stationModel->getStation(stationModel->getPlayerNPCStationUid())->railsModel();
}

// A rail held by an idle promo train counts as room. With 4 rails, none free and one idle promo
// train, room is 1, and a visitor may come as long as fewer than 4 NPC trains are there.
bool NPCTimerService::canSendNPCToStation() const {
    const auto rails = npcRails();
    const int room =
        getPromoTrainsAtStationCount(trainsModel->getTrainsByType(TrainType::PROMO)) + rails->freeRailsCount();
    return room > 0 && trainsModel->getNPCTrainsOnStationCount() < rails->railsCount();
}

// Returns the train sent, or null if none was. Null can also mean that a request has just gone out
// and a train may still follow.
Ref<TrainModel> NPCTimerService::sendNPCToStation(bool useWhistle) {
    if (_waitingForNPC || (useWhistle && playerModel->getWhistleCount() == 0)) {
        return nullptr;
    }
    if (trainsModel->numTrains(TrainType::NPC) == 0) {
        fetchNPCTrains(useWhistle);
        return nullptr;
    }
    if (!canSendNPCToStation()) {
        return nullptr;
    }

    const auto rails = npcRails();
    // With no free rail, the room check has passed only because of an idle promo train, so the
    // search for a blocking one finds a match.
    const std::string railType = rails->freeRailsCount() != 0
                                     ? rails->getRandomFreeRailType()
                                     : getBlockingPromoTrainRailType(trainsModel->getTrainsByType(TrainType::PROMO));
    const auto train = trainsModel->getRandomIdleNPC(railType);
    if (!train) {
        logger()->info("No idle NPC train with valid params!");
        return nullptr;
    }

    // The whistle is spent only once a train has been found, so the refusals above cost the player
    // nothing.
    if (useWhistle) {
        playerModel->useWhistle();
    }
    connectionService->addTask(
        make<SendNPCTrainToStation>(train->serverId(), timeService->currentServerTime(), useWhistle));
    trainsModel->sendNPCTrainToStation(train->uid());
    // A whistled visitor also switches the view to its station; one sent without a whistle leaves
    // the player where they are.
    if (useWhistle) {
        context->dispatch(
            make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, stationModel->getPlayerNPCStationUid()));
    }
    return train;
}

void NPCTimerService::fetchNPCTrains(bool useWhistle) {
    // Without this check, an empty answer would loop: `sendFetchedTrain` sends again, finds no
    // trains and would make another request.
    if (_fetchWasEmpty) {
        return;
    }
    _useWhistle = useWhistle;
    _waitingForNPC = true;
    const auto responder = connectionService->sendRequestMessage(make<GetNPCTrainsMessage>());
    responder->onResponse().addOnce(bound(this, &NPCTimerService::onNPCTrainsResponse));
}

void NPCTimerService::onNPCTrainsResponse(RequestMessageResponder* responder) {
    if (!responder->results()) {
        // Has to be cleared on failure too, or every later send would be refused.
        _waitingForNPC = false;
        logger()->error("GetNPCTrainsMessage response is not success!");
        return;
    }
    // The trains reach the collection through the routing of the results, which may still be to come in this frame.
    core::TimeUtils::onNextFrame(bound(this, &NPCTimerService::sendFetchedTrain));
}

void NPCTimerService::sendFetchedTrain() {
    // Cleared first, as `sendNPCToStation` refuses while it is set. The retry checks whistles and
    // room afresh, since both may have changed during the wait.
    _waitingForNPC = false;
    _fetchWasEmpty = trainsModel->numTrains(TrainType::NPC) == 0;
    sendNPCToStation(_useWhistle);
}

} // namespace duzeva::game
