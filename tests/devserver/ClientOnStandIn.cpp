#include "ClientOnStandIn.h"

#include "core/net/SignatureGenerator.h"
#include "devserver/Content.h"
#include "devserver/Store.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "play/GameState.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace duzeva::devserver {

namespace {

namespace fs = std::filesystem;

/// Ids and the order of lists say nothing of what is held.
Value sorted(const Value& list) {
    // The items are copied out first, so the list passed in keeps its order. The key is an item's
    // whole JSON text, so lists with equal items come out equal whatever order they had.
    std::vector<Value> items = list.items();
    std::ranges::sort(items, {}, [](const Value& item) { return toJson(item); });
    return Value::list(std::move(items));
}

} // namespace

// The order matters: the folder is emptied before the server uses it, the server runs before the
// login, and the login gives the id and token with which the initial data is asked for. The folder
// is named after the process, so a process may have one of these alive at a time.
ClientOnStandIn::ClientOnStandIn(const std::string& playerKind)
    : _folder(fs::path(testing::TempDir()) / fmt::format("duzeva-client-on-stand-in-{}", getpid())) {
    fs::remove_all(_folder);
    const Content content(SERVED_CONTENT, "");
    _world = World::load(content);
    // The clock lambda holds this object's address and reads _nowMs at each call, so the object
    // must stay in place until the server is gone.
    _server.emplace(DevServer::Options{
        .contentFolder = SERVED_CONTENT, .dataFolder = _folder, .playerKind = playerKind, .clock = [this] {
            return _nowMs.load();
        }});
    const Value login = post("/login", {{"login_type", "guest"}, {"identity", "null"}, {"login_token", "null"}});
    _playerId = login["id"].asText();
    _token = login["token"].asText();

    _client.definitionsTable = content.coreFile("definitions");
    _client.clientConfig = content.coreFile("client_config");
    _client.initialData = initialData();
    _client.start();
}

// _seenExchanges remembers how far earlier calls came, so an exchange is handled once. The size is
// read again in each round, so a request that the client makes on getting an answer is dealt with
// in the same call.
void ClientOnStandIn::answerDataRequests() {
    auto& exchanges = _client.http.exchanges;
    for (; _seenExchanges < exchanges.size(); ++_seenExchanges) {
        std::map<std::string, std::string> form;
        for (const auto& [name, value] : exchanges[_seenExchanges].request.formFields()) {
            form[name] = value;
        }
        if (form["a"] != "api/data") {
            continue;
        }
        // post() returns the data part alone, so the envelope of ok and data is put round it
        // again. It throws when the server refuses, so a refusal does not reach the client as an
        // answer.
        if (exchanges[_seenExchanges].waiting) {
            _client.answerTo(_seenExchanges, toJson(Value::map({{"ok", true}, {"data", post("/api/", form)}})));
        } else {
            // Nobody waits for this answer any more, so the server is not asked and just the
            // request's data field is noted.
            abandonedRequests.push_back(form["data"]);
        }
    }
}

// The client stops while its server is still there, and the server goes before its data folder is
// removed.
ClientOnStandIn::~ClientOnStandIn() {
    _client.stop();
    _server.reset();
    fs::remove_all(_folder);
}

// Throws on a failed connection, on a status other than 200 and on an answer whose ok is not true,
// so callers get the data of a successful answer and need no check of their own.
Value ClientOnStandIn::post(const std::string& path, const std::map<std::string, std::string>& form) const {
    const httplib::Headers headers{{"X-AUTH-PID", _playerId}, {"X-AUTH-TOKEN", _token}};
    httplib::Params params(form.begin(), form.end());
    const httplib::Result result = httplib::Client(_server->origin()).Post(path, headers, params);
    if (!result || result->status != 200) {
        throw Exception(fmt::format("The stand-in gave no answer to {}", path));
    }
    const Value answer = parseJson(result->body);
    if (answer["ok"] != Value(true)) {
        throw Exception(fmt::format("The stand-in refused {}: {}", path, toJson(answer)));
    }
    return answer["data"];
}

Value ClientOnStandIn::sendTasks(const Value& tasks) {
    const Value timed = Value::list();
    for (const Value& task : tasks.items()) {
        // A Value shares its contents with its plain copies, so setting the time on the task
        // itself would change the caller's list.
        const Value copy = task.deepCopy();
        copy.set("time", _nowMs.load());
        timed.push(copy);
    }
    // Serialised once, because the signature is made over this very text and the id. The form must
    // carry the same two.
    const std::string text = toJson(Value::map({{"tasks", timed}}));
    const int id = _requestId++;
    const std::string signature = core::SignatureGenerator(_token).generateSignature(text, id);
    return post("/api/",
                {{"a", "api/do"}, {"id", std::to_string(id)}, {"signature", signature}, {"tasks", text}})["results"];
}

// Takes its id from the counter that sendTasks() uses, so the two kinds of request do not share a
// number. An "a" or "id" among the given fields is overwritten, and no signature is sent.
Value ClientOnStandIn::sendDataRequest(const std::map<std::string, std::string>& fields) {
    std::map<std::string, std::string> form = fields;
    form["a"] = "api/data";
    form["id"] = std::to_string(_requestId++);
    return post("/api/", form)["results"];
}

// Returns the results of the tasks, or an empty list when none was waiting. The clock is set
// first, since sendTasks() stamps the tasks with it.
Value ClientOnStandIn::flush() {
    _nowMs = static_cast<std::int64_t>(_client.serverTime());
    auto& queued = _client.connection()->tasks;
    const Value tasks = Value::list();
    // The queue is not emptied here; _sentTasks marks what has gone. With 5 tasks queued and the
    // mark at 3, those at index 3 and 4 are sent and the mark becomes 5. It moves before the
    // sending, so a post that throws does not lead to the same tasks being sent twice.
    for (; _sentTasks < queued.size(); ++_sentTasks) {
        const core::ITask& task = *queued[_sentTasks].task;
        tasks.push(Value::map({{"module_id", task.module()}, {"action", task.action()}, {"params", task.params()}}));
    }
    Value results = Value::list();
    if (tasks.size() > 0) {
        // As the connection announces every request that leaves, for those who count on what was sent.
        _client.dispatch(make<game::ConnectionServiceEvent>(game::ConnectionServiceEvent::SEND, nullptr));
        results = sendTasks(tasks);
        game::respondInCollections(_client, toJson(results));
    }
    // Comes after the tasks, so the data shows what they changed, and runs also when there were
    // none to send.
    answerDataRequests();
    return results;
}

// The server's clock follows once the client has moved, so it jumps by the whole step. A step of
// 300 ms is given a frame of 300, one of 5000 frames of 1000. Tasks that fall due on the way wait
// for flush().
void ClientOnStandIn::advance(double milliseconds) {
    // The models tick by the second; shorter frames would only slow a long game down.
    _client.advance(milliseconds, std::min(milliseconds, 1000.0));
    _nowMs = static_cast<std::int64_t>(_client.serverTime());
}

void ClientOnStandIn::sellMaterial(const std::string& materialId, double amount) {
    const auto sale = make<game::MaterialsEvent>(game::MaterialsEvent::SELL_MATERIAL);
    sale->materialOwnerId = game::ObjectType::PLAYER;
    sale->sellId = materialId;
    sale->sellAmount = amount;
    // Whole seconds, rounded up: 1500 ms gives 2.
    sale->sellTimeSec = std::ceil(_client.serverTime() / 1000);
    _client.dispatch(sale);
}

void ClientOnStandIn::collectDailyReward(const game::DailyRewardDTO& offer) {
    _client.dispatch(make<game::DailyRewardEvent>(game::DailyRewardEvent::SHOWED, offer.objectTypeId(),
                                                  offer.objectDefinitionId(), offer.amount()));
}

// Edits the player's saved state in the server's database file, past the client. The callback
// writes in place: state["sections"] shares its contents with state, which is then saved whole.
// The running client is not told; initialData() and restartClient() bring it the new state.
void ClientOnStandIn::changeOnServer(const std::function<void(const Value& sections)>& change) {
    Store store(_folder / "players.sqlite");
    const PlayerId player = std::stoll(_playerId);
    const Value state = store.state(player);
    change(state["sections"]);
    store.saveState(player, state);
}

Value ClientOnStandIn::initialData() {
    return post("/initial-data", {});
}

// Data and time must be set before start(). The server's clock is then put to the same time, which
// may lie before or after the one it had.
void ClientOnStandIn::restartClient(const Value& data, double serverTimeMs) {
    _client.initialData = data;
    // Models that count from the start, such as the passengers, start at that time.
    _client.startTime = serverTimeMs;
    _client.start();
    _nowMs = static_cast<std::int64_t>(serverTimeMs);
    // The next flush() reads the restarted client's queue from its first task.
    _sentTasks = 0;
}

std::vector<std::string> ClientOnStandIn::visitedContractors() {
    std::vector<std::string> visited;
    const auto stations = _client.stations();
    for (const auto& contractor : _client.get<game::IContractorsModel>()->getContractors()) {
        // A contractor counts as visited when the client has a station for it.
        if (stations->getStation(stations->getContractorStationUid(contractor->contractorId()))) {
            visited.push_back(contractor->contractorId());
        }
    }
    std::ranges::sort(visited);
    return visited;
}

// Gives a map from contractor id to what the client holds there. The quest and station keys are
// left out where there is none, and a future contractor has no materials, storage or capacity, so
// a missing key is not the same as an empty value.
Value ClientOnStandIn::contractorHoldings() {
    const Value contractors = Value::map();
    const auto model = _client.get<game::IContractorsModel>();
    std::vector<Ref<game::ContractorVO>> records = model->getContractors();
    std::ranges::sort(records, {}, [](const auto& record) { return record->contractorId(); });
    for (const auto& record : records) {
        const std::string& id = record->contractorId();
        const Value held = Value::map({{"station_id", record->stationId()},
                                       {"finished", record->isFinished()},
                                       {"future", record->isFuture()},
                                       {"pin", record->pinOrderId()}});
        if (const auto& quest = record->currentQuest()) {
            const Value progress = Value::map();
            const auto definition = model->getQuestDefinition(id, quest->questLevel());
            // A quest level without a definition gives an empty vector here, and progress stays an
            // empty map.
            for (const auto& objective :
                 definition ? definition->objectives() : std::vector<Ref<game::QuestDefinitionObjective>>()) {
                progress.set(objective->id(), quest->getCurrentProgressAmount(objective->id()));
            }
            held.set("quest", Value::map({{"level", quest->questLevel()},
                                          {"finished", quest->isFinished()},
                                          {"last_for_now", quest->isLastQuestForNow()},
                                          {"progress", progress}}));
        }
        if (!record->isFuture()) {
            const Value materials = Value::map();
            const auto owned = _client.materials()->getMaterialCollection(id);
            std::vector<std::string> ids = owned->getMaterialIds();
            std::ranges::sort(ids);
            for (const std::string& material : ids) {
                materials.set(material, owned->getMaterialAmount(material));
            }
            held.set("materials", materials);
            const Value stored = Value::list();
            const auto storage = _client.storage()->getStorage(id);
            for (const auto& item : storage->getAllItems()) {
                stored.push(Value::map({{"type", item->objectType()},
                                        {"id", item->definitionId()},
                                        {"total", item->amountTotal()},
                                        {"in_storage", item->amountInStorage()}}));
            }
            held.set("storage", sorted(stored));
            held.set("capacity", storage->capacity());
        }
        const auto station = _client.stations()->getStation(_client.stations()->getContractorStationUid(id));
        if (station) {
            const Value items = Value::list();
            // Generic, so that buildings and decorations can share it even if their lists differ
            // in type. Blockers have a loop of their own, as their entries carry no "fixed".
            const auto add = [&](const auto& placed) {
                for (const auto& item : placed) {
                    items.push(Value::map({{"type", item->objectTypeId()},
                                           {"id", item->definition()->id()},
                                           {"x", item->x()},
                                           {"plane", item->planeIndex()},
                                           {"fixed", item->cantSellAndMoveAtContractor()}}));
                }
            };
            add(station->getAllBuildings());
            add(station->getAllDecorations());
            for (const auto& blocker : station->getAllBlockers()) {
                items.push(Value::map({{"type", blocker->objectTypeId()},
                                       {"id", blocker->definition()->id()},
                                       {"x", blocker->x()},
                                       {"plane", blocker->planeIndex()}}));
            }
            held.set("station", Value::map({{"width", station->width()}, {"items", sorted(items)}}));
        }
        contractors.set(id, held);
    }
    return contractors;
}

Value ClientOnStandIn::holdings() {
    const Value state = play::gameState(*_client.context);
    const auto trains = _client.get<game::ITrainsModel>();
    for (const Value& train : state["trains"].items()) {
        // Which rail a train stands on is the station's own business, and so is how long a train that is due home
        // waits for a free one and rolls in.
        train.remove("rail");
        const auto model = trains->getLocalTrainByServerId(train["id"].asText());
        // With the client's time at 5000, a train due at 5000 is rewritten as standing at the
        // station, and one due at 5001 is left as it is. The model is checked first, as there may
        // be none for the id.
        if (model && model->state() == game::TrainState::LOCAL_TO_STATION && model->arrival() <= _client.serverTime()) {
            train.set("state", game::TrainState::LOCAL_AT_STATION);
        }
    }
    // Every station of the player's, not only the one shown.
    const Value buildables = Value::list();
    // Each entry names its station, since x and plane alone would not tell the items of two
    // stations apart.
    for (const auto& station : _client.stations()->getPlayerStations()) {
        const auto add = [&](const auto& items) {
            for (const auto& item : items) {
                buildables.push(Value::map({{"station", station->stationId()},
                                            {"type", item->objectTypeId()},
                                            {"id", item->definition()->id()},
                                            {"x", item->x()},
                                            {"plane", item->planeIndex()}}));
            }
        };
        add(station->getAllBuildings());
        add(station->getAllDecorations());
        add(station->getAllFlags());
    }
    state.set("buildables", buildables);

    // What extensions change.
    const Value stations = Value::list();
    for (const auto& station : _client.stations()->getPlayerStations()) {
        stations.push(Value::map({{"id", station->stationId()},
                                  {"width", station->width()},
                                  {"buildlines", station->buildlineCount()},
                                  {"rails", station->railCount()},
                                  {"maglev_rails", station->maglevRailCount()},
                                  {"hyperloop_rails", station->hyperloopRailCount()},
                                  {"theme", station->themeDefinitionId()},
                                  {"day_part", station->dayPartId()},
                                  {"weather", station->weatherId()}}));
    }
    state.set("stations", stations);
    const auto& player = *_client.player()->duzevaPlayer();
    // A plain list: the position tells which count is which, so the order must stay.
    state.set("slots", Value::list({player.trainSlotsCountLocal(), player.trainSlotsCountIt(),
                                    player.trainSlotsCountDepot(), player.internationalTrainAcceptors()}));
    state.set("storage_capacity", _client.storage()->getStorage(game::ObjectType::PLAYER)->capacity());
    state.set("whistles", _client.player()->getWhistleCount());
    const auto location = _client.player()->location();
    state.set("location", location ? Value(location->id()) : Value());

    const auto museum = _client.get<game::MuseumModel>();
    const Value collected = Value::list();
    // Walks the definitions rather than the museum, so the ids follow the database's order and are
    // not sorted below.
    for (const auto& locomotive : _client.get<game::IDefinitionsDatabase>()->getAll<game::LocomotiveDefinition>()) {
        if (museum->hasLoco(locomotive)) {
            collected.push(locomotive->id());
        }
    }
    state.set("museum", Value::map({{"locomotives", collected}, {"claimed", museum->confirmedMuseumLevel()}}));
    state.set("contractors", contractorHoldings());
    const Value gifts = Value::list();
    for (const auto& gift : _client.get<game::GiftsModel>()->giftBoxContent()) {
        gifts.push(Value::map({{"id", gift->giftId()},
                               {"friend", gift->friendId()},
                               {"type", gift->objectDefinitionType()},
                               {"def_id", gift->objectDefinitionId()},
                               {"amount", gift->giftCount()},
                               {"new", gift->isNew()},
                               {"resend", gift->canResend()}}));
    }
    state.set("gifts", gifts);
    // Has to come last, because the sort key is an item's whole JSON text: the trains must have
    // lost their rail and got their final state by then. Stations and slots keep the order in
    // which they were read.
    for (const char* list : {"storage", "trains", "buildables", "gifts"}) {
        state.set(list, sorted(state[list]));
    }
    return state;
}

} // namespace duzeva::devserver
