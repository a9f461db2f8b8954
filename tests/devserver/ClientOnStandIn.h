#pragma once

#include "devserver/DevServer.h"
#include "devserver/rules/World.h"
#include "host/Random.h"
#include "host/Services.h"
#include "support/game/model/TestGame.h"

#include <atomic>
#include <memory>
#include <utility>

namespace duzeva::game {
class DailyRewardDTO;
} // namespace duzeva::game

namespace duzeva::devserver {

/// The sample game's client, without a window, playing against the stand-in with the sample content and the game's
/// rules. What the client's commands queue goes to the server as the client's connection would send it, and the
/// server's answer goes back to the client; so do its data requests.
class ClientOnStandIn {
public:
    /// A new player of that kind, as `--player` names it.
    explicit ClientOnStandIn(const std::string& playerKind = "new");
    ~ClientOnStandIn();

    game::TestGame& client() { return _client; }
    const World& world() const { return *_world; }

    /// Sends what the client has queued since the last call, in one request, and hands the client the answer.
    /// Returns the results, one list for each task.
    Value flush();
    /// Sends tasks that no honest client would send: a list of {"module_id", "action", "params"}.
    Value sendTasks(const Value& tasks);
    /// Sends a data request of these form fields ("data" names its rule), and returns its results.
    Value sendDataRequest(const std::map<std::string, std::string>& fields);

    /// Lets game time pass on the client, and the server's clock follows.
    void advance(double milliseconds);

    /// The player sells that much of a material, as the sale dialog reports it. It goes with the next `flush`.
    void sellMaterial(const std::string& materialId, double amount);
    /// As the daily reward popup's collect button reports the slot that it shows. It goes with the next `flush`.
    void collectDailyReward(const game::DailyRewardDTO& offer);

    /// Changes the player's sections on the server, as another player or the server itself might.
    void changeOnServer(const std::function<void(const Value& sections)>& change);

    /// The player's state on the server, as a new login gets it.
    Value initialData();
    /// Starts the client afresh from a login's initial data, at a time of the server's clock.
    void restartClient(const Value& data, double serverTimeMs);

    /// What the player holds, as the client sees it, in an order that does not depend on how it came about. Of the
    /// contractors' stations, those that the client has fetched.
    Value holdings();
    /// The contractors whose stations the client holds.
    std::vector<std::string> visitedContractors();

    /// The data requests (their "data" field) that the client gave up on before the stand-in saw them, as when its
    /// clock ran past their time limit. The client stops at such a loss, so what it does after it proves nothing.
    std::vector<std::string> abandonedRequests;

private:
    /// The client's data requests that wait go to the stand-in, with the session of this player.
    void answerDataRequests();
    Value contractorHoldings();
    Value post(const std::string& path, const std::map<std::string, std::string>& form) const;

    /// The client's chance, such as the ids of new trains, is the same from run to run.
    host::Installed<host::SeededRandom> _random{1};
    std::filesystem::path _folder;
    std::shared_ptr<const World> _world;
    std::atomic<std::int64_t> _nowMs = static_cast<std::int64_t>(game::TestGame::START_TIME);
    std::optional<DevServer> _server;
    std::string _playerId;
    std::string _token;
    int _requestId = 0;
    std::size_t _sentTasks = 0;
    std::size_t _seenExchanges = 0;
    game::TestGame _client;
};

} // namespace duzeva::devserver
