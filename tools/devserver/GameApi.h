#pragma once

#include "devserver/Rules.h"
#include "devserver/Store.h"

namespace duzeva::devserver {

/// A task as it arrived, in plain text so that another thread may read it.
struct ReceivedTask {
    PlayerId player;
    /// "module/action".
    std::string name;
    std::string paramsJson;
};

/// What a logged-in client asks. Each operation returns the "data" of its answer, or throws a `Refusal`.
class GameApi {
public:
    using Log = std::function<void(const std::string&)>;

    GameApi(Store& store, Rules rules, Log log);

    Value initialData(const Request& request);
    /// Performs the action that the field "a" names. A resend is not applied again, and gets its first answer.
    Value perform(const Request& request);

    /// Every task since the server started, without the resends.
    const std::vector<ReceivedTask>& receivedTasks() const { return _receivedTasks; }

private:
    Value runTasks(PlayerId player, const Request& request);
    Value runDataRequest(PlayerId player, const Request& request);
    /// Plays one rule on the player's state: a task that the player made at `timeMs`, in a request that arrived at
    /// `requestMs`.
    Value play(const Value& state, const std::string& name, const Value& params, std::int64_t timeMs,
               std::int64_t requestMs) const;

    Store& _store;
    Rules _rules;
    Log _log;
    std::vector<ReceivedTask> _receivedTasks;
};

} // namespace duzeva::devserver
