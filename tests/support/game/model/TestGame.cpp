/*
 * Runs the game's real context and start-up commands in the test process, with doubles for the
 * services that lead outside. The constructor prepares process-wide state, default rows and the
 * JSON of a new player. A test may add to these, then `start()` builds the context, opens the
 * connection, loads the content and runs the initialising steps one by one. Content changed later
 * counts from the next start. While the game runs, events and queued tasks collect in lists, and
 * the `take` methods hand these over and empty them.
 */
#include "support/game/model/TestGame.h"

#include "core/context/AsyncCommand.h"
#include "core/platform/PersistentStorage.h"
#include "game/app/context/DuzevaContext.h"
#include "game/app/context/GameConfig.h"
#include "game/controller/initialize/GameSettingsDefinitiosCommand.h"
#include "game/controller/initialize/InitializeDataModelsCommand.h"
#include "game/controller/initialize/InitializeTrainsModelsCommand.h"
#include "game/core/CoreConfig.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/auth/UserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/ConnectionCreateCommand.h"
#include "game/core/definitions/DefinitionsDatabase.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/player/Player.h"
#include "game/model/player/PlayerBonuses.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

// The constructor turns each entry into a row of its own, with the key as its id.
constexpr const char* SETTINGS = R"({
    "prc_click_pass": 100, "prc_click_mail": 100, "npc_spawn_time_min": 600, "npc_spawn_time_max": 900,
    "so_switch_level": 1, "init_gifts_max": 20, "init_gifts_day": 10, "gifts_send_delay": 3600,
    "gifts_friends_exclude_time": 86400, "prc_shipment_receivers_capacity_inc": 0, "prc_it_contractor_xp_earn": 100,
    "prc_it_contractor_material_earn": 100, "suggested_achievements_count": 3, "shipment_goods_boost": 1,
    "shipment_cancel_time": 600, "move_back_train_cancel_time": 420, "shipment_train_speed": 1, "train_speed": 1,
    "max_flags": 5, "xp_for_whistle": 100, "whistle_max": 10, "balloon_spawn_time_idle_coefficient": 1,
    "balloon_lifetime": 30, "balloon_spawn_time_min": 60, "balloon_spawn_time_max": 120, "train_ride_xp_limit": 100,
    "train_ride_gold_limit": 100, "train_ride_material_limit": 100, "shipment_min_level": 1, "deco_limit": 100,
    "deco_qlimit": 100, "income_max_const": 1, "income_speed": 1, "new_friend_visit_gold": 100,
    "new_friend_visit_wood": 10, "new_friend_visit_nails": 10, "prc_load_wagon_earn_material": 100,
    "prc_quest_station_income": 100, "whistles_per_batch": 10, "train_pos_offset": 0, "train_start_offset": 0,
    "maximum_material": -1})";

// This is the start state that `addData` merges into. The main station's theme, day part and
// weather refer to the rows with id 1 that the constructor adds.
constexpr const char* NEW_PLAYER = R"({
    "trains_player": {
        "xp": 0, "xp_to_reach_next_level": 100, "xp_last_level": 0, "level": 1, "train_slots_count_local": 3,
        "train_slots_count_it": 1, "train_slots_count_depot": 3, "whistle_count": 0, "int_train_acceptors": 1,
        "mr_bill_id": "1", "xp_train_ride": 0, "show_effectivity_warning": false, "override_daypart": false},
    "ams_message": "",
    "location": "",
    "player_config": {},
    "player_setting": {"push_notifications": false},
    "material": {"player": {}},
    "people_income": {"speed_per_hour": 0, "people_max_limit": 0},
    "destination_countdowns": [],
    "train": {}, "train_it_contractors": {}, "train_npc": {},
    "train_it_friends": {"count": 0, "count_label": "0", "trains": {}},
    "station": {"1": {
        "type": "player", "id": "1", "is_main": true, "station_index": 0, "width": 20, "buildline_count": 3,
        "rail_count": 1, "maglev_rail_count": 0, "hyperloop_rail_count": 0, "theme": "1", "day_part": "1",
        "weather": "1", "building": {}, "decoration": {}, "blocker": {}, "flag": {}}},
    "station_summary": {},
    "extension2": {"player": {"owned_extension": {}}},
    "storage": {"player": {"owner_id": "player", "capacity": 100}},
    "museum2": {"data": "", "confirmed": 0},
    "friends": {},
    "subscription": {},
    "gift": {},
    "contractor": {},
    "achievement": {},
    "leaderboard": {},
    "seasonal_leaderboard": {}})";

constexpr const char* PROFILE =
    R"({"first_name": "Ada", "last_name": "Brunel", "locale": "en_US", "level": 1, "gems": 0, "country": "GB"})";

constexpr const char* CLIENT_CONFIG = R"({
    "material_all": ["1", "2", "3", "4", "5", "6"], "material_screen_order": ["5", "6"],
    "minigame_mat_anim_icons": [], "material_filter": [], "material_icons": []})";

constexpr const char* CONNECTION_CONFIG = R"({
    "connection": {"resend_message_delay": 5000, "log_error_after_resend_count_reach_value": -1},
    "connection_service":
        {"max_tasks_in_collection": 50, "sending_collection_interval_ms": -1, "force_send_task": false}})";

// The rows made from this have the ids 1 to 6, the same as "material_all" in the client
// configuration, so the two have to change together.
constexpr int BASIC_MATERIAL_COUNT = 6;

/// Puts the doubles in place of the services that lead out of the game.
class ConfigureTestServices final : public GameConfig {
public:
    static void describe(ClassBuilder<ConfigureTestServices>& c) { c.base<GameConfig>(); }

    // The connection is mapped twice: code that asks for the class gets the real service, and code
    // that asks for the interface gets the recorder.
    void configure() override {
        context->mapService<ConnectionService>(make<ConnectionService>());
        context->mapService<IConnectionService>(make<RecordingConnection>());
        context->mapService<ITimeService>(make<DrivenServerTime>());
        context->mapService<IFrameSource>(make<DrivenFrames>());
        context->mapService<ISoundService>(make<RecordingSound>());
        context->mapService<IGUIService>(make<RecordingGUI>());
        context->mapService<IStationController>(make<RecordingStationController>());
        context->mapService<ITrackingService>(make<RecordingTracking>());
        context->mapService<IPurchaseService>(make<ClosedStore>());
    }
};

// Copies `source` into `target` in depth. Where both sides have a map, the maps are merged, and
// anything else is replaced, lists included. {"trains_player": {"level": 5}} changes the level and
// leaves "xp" as it was. An empty map over a map changes nothing, so this cannot remove keys.
void merge(const Value& target, const Value& source) {
    for (const auto& [key, value] : source.entries()) {
        if (value.isMap() && target[key].isMap()) {
            merge(target[key], value);
        } else {
            target.set(key, value);
        }
    }
}

} // namespace

TestGame::TestGame() : initialData(parseJson(NEW_PLAYER)), clientConfig(CLIENT_CONFIG), profile(PROFILE) {
    // Each storage asked for is a new one in memory, whatever its name.
    core::PersistentStorage::init([](const std::string&) { return make<MemorySettings>(); });
    ConfigurationService::instance().initialize(parseJson(CONNECTION_CONFIG));
    StaticContext::setLocalization(make<Localization>());

    const Value settings = parseJson(SETTINGS);
    for (const auto& [id, value] : settings.entries()) {
        definitions.setting(id, value);
    }
    // One row for each basic material, all with price 1 and level 1.
    for (int id = 1; id <= BASIC_MATERIAL_COUNT; ++id) {
        definitions.add(ObjectType::MATERIAL, {{"id", id}, {"price", 1}, {"level", 1}});
    }
    for (const char* look : {ObjectType::THEME, ObjectType::DAY_PART, ObjectType::WEATHER}) {
        definitions.add(look, {{"id", 1}, {"sound_config", R"({"music": {}, "fx": []})"}});
    }
}

TestGame::~TestGame() {
    // The game is destroyed first, while the static values it was started with are still in place.
    // The definitions are not cleared below, because the destructor of `definitions` does that.
    stop();
    PlayerBonuses::instance = nullptr;
    StaticContext::setLocalization(nullptr);
    StaticContext::setStaticDataDatabase(nullptr);
    StaticContext::setGameSettingsDefinitions(nullptr);
    StaticContext::initSequenceContext = nullptr;
    StaticContext::initialData = nullptr;
    ConfigurationService::instance() = {};
    core::PersistentStorage::reset();
}

void TestGame::addData(std::string_view json) {
    merge(initialData, parseJson(json));
}

// Takes an object of lists, with type ids as keys. The rows go through `add`, so they get the same
// defaults as rows written in code.
void TestGame::addDefinitions(std::string_view json) {
    const Value sections = parseJson(json);
    for (const auto& [typeId, rows] : sections.entries()) {
        for (const Value& row : rows.items()) {
            definitions.add(typeId, {row.entries().begin(), row.entries().end()});
        }
    }
}

void TestGame::start() {
    // A test can start again after changing its data: the old game is destroyed before the new one
    // is built.
    stop();
    const auto user = make<UserInfo>("42", "s3cret", "http://game.test", nullptr, AuthProvider::NONE);
    // The profile is kept as text and parsed here, so each start gets a fresh player.
    _game = make<DuzevaContext>(make<CoreConfig>(), user, make<Player>(parseJson(profile)));
    _game->initialize({&classOf<ConfigureTestServices>()});
    context = _game->applicationContext();
    StaticContext::initSequenceContext = make<InitSequenceContext>();
    // This needs the mapped `DrivenServerTime`, so it comes after `initialize`. It comes before
    // the steps, so that they already see `startTime`.
    setServerTime(startTime);

    connect();
    loadContent();
    // The content is loaded by now, and the settings step goes ahead of the two that build models.
    runStep<GameSettingsDefinitiosCommand>();
    runStep<InitializeDataModelsCommand>();
    runStep<InitializeTrainsModelsCommand>();
}

void TestGame::stop() {
    // A second call does nothing, so a test may stop the game itself before the destructor does.
    if (_game) {
        // The member is cleared before `destroy` runs, and the temporary keeps the game alive
        // until it returns.
        std::exchange(_game, nullptr)->destroy();
        context = nullptr;
    }
}

void TestGame::connect() {
    context->executeAsyncCommandPayload<ConnectionCreateCommand>(unowned([](bool) {}));
    // The newest request is answered by its index, since `answer` would settle the oldest one
    // waiting, which after a restart may belong to the game before.
    answerTo(sentCount() - 1, ACCEPTED);
}

void TestGame::loadContent() {
    const auto database = cast<DefinitionsDatabase>(get<IDefinitionsDatabase>());
    // A table given as text is used in place of all rows, the default settings and materials
    // included.
    database->parseNow(definitionsTable ? *definitionsTable : definitions.table());
    // Links go between parsed records, so this has to follow the parsing.
    DefinitionLinks::initializeCrossReferences(database);
    get<IStaticDataDatabase>()->addObject(StaticObjectType::CLIENT_CONFIG,
                                          make<ClientConfigStructure>(StaticObjectId::CLIENT_CONFIG, clientConfig));
    get<IStaticDataDatabase>()->addObject(StaticObjectType::SHOP,
                                          make<ShopStructure>(StaticObjectId::SHOP_PLAYER, shopLayout));
    // The running game gets its own copy, so whatever it writes there does not change the data for
    // the next start or for `stationData`.
    StaticContext::initialData = initialData.deepCopy();
}

// Runs one start-up command and insists on its success. A command that reports failure and one
// that has not reported by the end of the frame are treated alike: both throw, so a test never
// goes on with a half-started game.
template <class Command>
void TestGame::runStep() {
    // The flag is shared with the callback, so a command that reports after the throw still writes
    // to live memory.
    const auto succeeded = std::make_shared<bool>(false);
    context->executeAsyncCommandPayload<Command>(unowned([succeeded](bool success) { *succeeded = success; }));
    // One frame of 0 ms pumps the timers without moving the clock, so start-up takes no time in
    // the test.
    frames.step(1, 0);
    if (!*succeeded) {
        throw Exception("A step of the test game's start-up did not complete.");
    }
}

double TestGame::amount(const std::string& materialId) const {
    return materials()->getMaterialAmount(ObjectType::PLAYER, materialId);
}

void TestGame::advance(double milliseconds, double frameMs) {
    frames.advance(milliseconds, frameMs);
}

double TestGame::serverTime() const {
    return get<ITimeService>()->currentServerTime();
}

void TestGame::setServerTime(double milliseconds) {
    cast<DrivenServerTime>(get<ITimeService>())->set(milliseconds);
}

// The listeners belong to the current context, so this must be called after `start()`, and again
// after a restart. All types go into one list, which shows their order across types.
void TestGame::record(std::initializer_list<const char*> eventTypes) {
    for (const char* type : eventTypes) {
        context->dispatcher()->addEventListener(
            type, unowned([this](core::DispatcherEvent* event) { _events.push_back(event->type); }));
    }
}

std::vector<std::string> TestGame::takeEvents() {
    // Events that were not taken stay in the list even when the game is stopped.
    return std::exchange(_events, {});
}

std::vector<std::string> TestGame::takeTasks() {
    std::vector<std::string> texts;
    // The queue is emptied as it is read, so each task is reported once.
    for (const auto& queued : std::exchange(connection()->tasks, {})) {
        const core::ITask& task = *queued.task;
        // The text is module, action and parameters as JSON: module "train" with action "ride"
        // begins with `train/ride`.
        texts.push_back(fmt::format("{}/{} {}", task.module(), task.action(), toJson(task.params())));
    }
    return texts;
}

} // namespace duzeva::game
