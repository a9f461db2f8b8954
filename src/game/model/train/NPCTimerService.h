#pragma once

#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"
#include "core/time/IdTimer.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IConnectionService;
class IGameSettingsDefinitions;
class IPlayerModel;
class IStationModel;
class ITimeService;
class ITrainsModel;
class RequestMessageResponder;
class StationRailsModel;
class TrainModel;

/// Tells the server that an NPC train has set off for the station.
class SendNPCTrainToStation final : public core::ITask {
public:
    /// `arrival` is in milliseconds of server time, and travels as such.
    SendNPCTrainToStation(std::string trainId, double arrival, bool isWhistle)
        : _trainId(std::move(trainId)), _arrival(arrival), _isWhistle(isWhistle) {}

    std::string module() const override;
    std::string action() const override { return "send_to_station"; }
    Value params() const override;

private:
    std::string _trainId;
    double _arrival;
    bool _isWhistle;
};

/// Asks for more NPC trains.
class GetNPCTrainsMessage final : public core::IRequestMessage {
public:
    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[GetNPCTrainsMessage]"; }
};

/// Brings NPC trains to the player's station, when a countdown of random length runs out or a whistle is blown.
class NPCTimerService final : public virtual Object {
public:
    static void describe(ClassBuilder<NPCTimerService>& c);

    /// How many of `trains` are promo trains that stand still at the station. They make way, so they count as room.
    static int getPromoTrainsAtStationCount(const std::vector<Ref<TrainModel>>& trains);

    /// The rail type of the first promo train at the station; empty when there is none.
    static std::string getBlockingPromoTrainRailType(const std::vector<Ref<TrainModel>>& trains);

    /// Does nothing while the countdown runs, or before the player has unlocked NPC trains.
    void startNPCTimer();

    /// Starts the countdown over with a new period, unlocked or not.
    void resetAndStopNPCTimer();

    bool canSendNPCToStation() const;

    /// The train that comes, or null. When the client has run out of NPC trains, it fetches more and tries again then.
    Ref<TrainModel> sendNPCToStation(bool useWhistle);

    void destroy();

    Ref<IStationModel> stationModel;
    Ref<ITrainsModel> trainsModel;
    Ref<IPlayerModel> playerModel;
    Ref<ITimeService> timeService;
    Ref<IConnectionService> connectionService;
    Ref<core::IApplicationContext> context;
    Ref<IGameSettingsDefinitions> gameSettingsDefinitions;

private:
    static constexpr int NO_TIMER = -1;

    void stopTimer();
    int drawSpawnTimeMs() const;
    void onNPCTimer();

    Ref<StationRailsModel> npcRails() const;
    void fetchNPCTrains(bool useWhistle);
    void onNPCTrainsResponse(RequestMessageResponder* responder);
    void sendFetchedTrain();

    int _npcTimerId = NO_TIMER;
    /// The timer behind `_npcTimerId`, kept while stopped so that starting it again allocates nothing.
    Ref<core::IdTimer> _npcTimer;
    bool _waitingForNPC = false;

    /// Whether the call that waits for the fetch was a whistle.
    bool _useWhistle = false;

    /// The server had no trains, and is not asked again in this period of the countdown.
    bool _fetchWasEmpty = false;
};

} // namespace duzeva::game
