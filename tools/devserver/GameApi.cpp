#include "devserver/GameApi.h"

#include "core/net/SignatureGenerator.h"
#include "devserver/Credentials.h"
#include "devserver/LoginApi.h"
#include "devserver/Seasons.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

namespace duzeva::devserver {

namespace {

/// What the server only records: the connection's own calls, and the attribution and device messages that the client
/// sends once it is in the game. The dotted names are the client's, as it sends them.
constexpr std::array<std::string_view, 11> ACKNOWLEDGED_ACTIONS{
    "api/init",
    "api/wallpost",
    "api/tracking-init",
    "api/tracking-identify",
    "api/tracking-action",
    "api.apps-flyer-id-obtained",
    "api.apps-flyer",
    "api.apps-flyer-retarget",
    "api.ad-identifier",
    "api.push-notification-token",
    "api.tracking-action",
};

/// Asks for nothing but the results that wait for the player.
constexpr const char* PING = "api/ping";

/// Only a request with tasks can be checked: the others sign a clock reading that they don't send.
void checkSignature(const Request& request) {
    if (!request.fields.contains("tasks")) {
        return;
    }
    const std::int64_t id = parseInt(request.field("id")).value_or(-1);
    const core::SignatureGenerator generator(request.token);
    if (id < 0 || !std::in_range<int>(id) ||
        generator.generateSignature(request.fields.at("tasks"), static_cast<int>(id)) != request.field("signature")) {
        throw Refusal(ErrorCode::BadSignature, "The request's signature is wrong.");
    }
}

/// Several connections share a token and each counts its ids from 0, so an id alone doesn't identify a request.
std::string resendKey(const Request& request) {
    const Value identity = Value::list({request.token});
    for (const char* name : {"a", "id", "signature", "tasks", "data"}) {
        identity.push(request.field(name));
    }
    return credentials::digest(toJson(identity));
}

std::vector<Value> tasksOf(const Request& request) {
    Value tasks;
    try {
        tasks = parseJson(request.field("tasks"))["tasks"];
    } catch (const JsonException& broken) {
        throw Refusal(ErrorCode::BadRequest, broken.what());
    }
    const auto isTask = [](const Value& task) {
        return task["module_id"].isText() && task["action"].isText() && task["time"].isNumber();
    };
    if (!tasks.isList() || !std::ranges::all_of(tasks.items(), isTask)) {
        throw Refusal(ErrorCode::BadRequest, "The request holds no list of tasks.");
    }
    return tasks.items();
}

} // namespace

GameApi::GameApi(Store& store, Rules rules, Log log) : _store(store), _rules(std::move(rules)), _log(std::move(log)) {}

Value GameApi::initialData(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    refuseRemovedPlayer(_store, player, request.timeMs);
    if (_rules.contains(LOGIN_RULE)) {
        const Value state = _store.state(player);
        play(state, LOGIN_RULE, Value::map(), request.timeMs, request.timeMs);
        _store.saveState(player, state);
    }
    // The answer leaves out and adds sections of its own, which are not kept.
    Value sections = Value::map();
    for (const auto& [name, section] : _store.state(player)["sections"].entries()) {
        sections.set(name, section);
    }
    removePrivateSections(sections);
    sections.set("login_types", Value::map({{"email", _store.hasAccount(player)}}));
    fillSeasons(sections, request.timeMs);
    return sections;
}

Value GameApi::perform(const Request& request) {
    if (request.playerId.empty()) {
        throw Refusal(ErrorCode::InvalidOrExpired, "The request names no player.");
    }
    // A deletion that has come due waits for the next login or initial data: the session under way, whose game only
    // shows the countdown, is answered to its end.
    const PlayerId player = authenticate(_store, request);
    checkSignature(request);

    const std::string action = request.field("a");
    Value answer = Value::map({{"id", request.field("id")}, {"done", true}});
    if (std::ranges::count(ACKNOWLEDGED_ACTIONS, action) > 0) {
        return answer;
    }
    if (action != "api/do" && action != "api/data" && action != PING) {
        throw Refusal(ErrorCode::BadRequest, fmt::format("There is no such action: \"{}\".", action));
    }

    const std::string key = resendKey(request);
    if (const std::optional<Value> first = _store.findAnswer(key)) {
        return *first;
    }
    Value results = action == PING       ? Value::list()
                    : action == "api/do" ? runTasks(player, request)
                                         : runDataRequest(player, request);
    // What the server queued for the player rides on this answer, and on its resend, once: as the results of one
    // more task, after those of the request's own.
    if (const Value queued = _store.takeQueuedResults(player, request.timeMs); !queued.items().empty()) {
        results.push(queued);
    }
    if (action == PING && results.items().empty()) {
        return answer;
    }
    answer.set("results", results);
    _store.saveAnswer(player, key, answer);
    return answer;
}

Value GameApi::runTasks(PlayerId player, const Request& request) {
    const Value state = _store.state(player);
    Value results = Value::list();
    for (const Value& task : tasksOf(request)) {
        const std::string name = fmt::format("{}/{}", task["module_id"].asText(), task["action"].asText());
        _receivedTasks.push_back({player, name, toJson(task["params"])});
        results.push(play(state, name, task["params"], task["time"].asInt64(), request.timeMs));
    }
    _store.saveState(player, state);
    return results;
}

Value GameApi::runDataRequest(PlayerId player, const Request& request) {
    const Value params = Value::map();
    for (const auto& [name, text] : request.fields) {
        params.set(name, text);
    }
    const Value state = _store.state(player);
    Value results = Value::list();
    results.push(play(state, request.field("data"), params, request.timeMs, request.timeMs));
    _store.saveState(player, state);
    return results;
}

Value GameApi::play(const Value& state, const std::string& name, const Value& params, std::int64_t timeMs,
                    std::int64_t requestMs) const {
    const auto rule = _rules.find(name);
    if (rule == _rules.end()) {
        _log(fmt::format("No rule for {}; acknowledged", name));
        return Value::list();
    }
    const Turn turn{.sections = state["sections"].deepCopy(),
                    .player = state["player"],
                    .params = params,
                    .timeMs = timeMs,
                    .requestMs = requestMs};
    try {
        rule->second(turn);
    } catch (const Exception& failure) {
        _log(fmt::format("{} failed: {}", name, failure.what()));
        return Value::list({Value::map({
            {"module", name.substr(0, name.find('/'))},
            {"success", false},
            {"data", Value::map()},
            {"errorMsg", failure.what()},
        })});
    }
    state.set("sections", turn.sections);
    return turn.results;
}

} // namespace duzeva::devserver
