/*
 * Builds a player far into the game by taking the state of a new player and replacing its sections
 * with a full fleet, filled stations, storage, museum, materials and goals. What is placed comes
 * from the definitions in rotation, without randomness, so the same content gives the same player.
 * Trains, buildings and decorations are counted while they are placed; storage then adds its items
 * to the same counts, and the museum and its goals are derived from the result. The order of these
 * calls therefore matters.
 */
#include "pack/LateGame.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "pack/Source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <ranges>

namespace duzeva::pack {

namespace {

using namespace game;

// All trains together: 30 local, 10 international, and the remaining 160 in the depot.
constexpr int TRAIN_COUNT = 200;
constexpr int LOCAL_TRAIN_COUNT = 30;
constexpr int INTERNATIONAL_TRAIN_COUNT = 10;
constexpr int STORED_ITEM_COUNT = 2000;
// These rail counts are used twice, for the trains that stand ready and for the station's own
// fields, so the two agree.
constexpr int CLASSIC_RAILS = 4;
constexpr int MAGLEV_RAILS = 1;
constexpr int HYPERLOOP_RAILS = 1;
constexpr int BUILDLINES = 2;
constexpr int MAX_WAGONS = 5;
/// Decorations stand by position on the station's floor, ten units a grid cell.
constexpr int DECORATION_SPACING = 60;
// Station widths and building positions are in grid cells; only the decorations' x is in these
// finer units.
constexpr int UNITS_PER_CELL = 10;
/// How far into its trip a train "in destination" is at the late-game moment: a fifth into its stay, which runs from
/// 45% to 55% of the trip, so that it has pulled in and most of its stay lies ahead.
constexpr double SHARE_OF_TRIP_DONE = 0.47;

/// Gold stays at this share of the game's maximum for one material, below where the counters begin to warn of it.
constexpr std::int64_t GOLD_PERCENT_OF_MAXIMUM = 80;
// Used when the setting for the maximum is absent, does not parse as a number, or is not positive.
constexpr std::int64_t GOLD_WITHOUT_MAXIMUM = 500'000;
constexpr std::int64_t GEMS = 20'000;
constexpr std::int64_t OTHER_MATERIAL = 50'000;

/// Counts of one storage section: how many of each definition the player owns, and how many wait in storage.
struct Counts {
    // The first number is the total and includes the second, the stored ones, so the second never
    // exceeds the first.
    std::map<std::string, std::pair<int, int>> byId;

    // Counts something in use outside storage. A new id starts from zero for both numbers.
    void use(const std::string& id, int count = 1) { byId[id].first += count; }
    // Raises both numbers, because a stored item is owned too.
    void store(const std::string& id, int count) {
        byId[id].first += count;
        byId[id].second += count;
    }

    // A wagon pulled in three places and stored twice comes out with a total of 5 and 2 in
    // storage.
    Value toValue() const {
        Value section = Value::map();
        for (const auto& [id, counts] : byId) {
            section.set(id, Value::map({{"def_id", id},
                                        {"count_total", counts.first},
                                        {"count_in_storage", counts.second},
                                        {"count_for_gems", 0}}));
        }
        return section;
    }
};

/// The wagons that a locomotive can pull: those of its rails, of the kind that `kind` names when there are some.
std::vector<Ref<WagonDefinition>> wagonsFor(const LocomotiveDefinition& locomotive,
                                            const std::vector<Ref<WagonDefinition>>& wagons, const std::string& kind) {
    // Filters in two passes so that the rails always bind while the kind is only a preference.
    // With no wagon of the kind, any non-tail wagon of the same rails will do; with none for the
    // rails the result is empty, and the caller must expect that.
    std::vector<Ref<WagonDefinition>> fitting;
    for (const Ref<WagonDefinition>& wagon : wagons) {
        if (wagon->railType() == locomotive.railType() && !wagon->isTail()) {
            fitting.push_back(wagon);
        }
    }
    std::vector<Ref<WagonDefinition>> ofKind;
    std::ranges::copy_if(fitting, std::back_inserter(ofKind),
                         [&](const auto& wagon) { return wagon->wagonType() == kind; });
    return ofKind.empty() ? fitting : ofKind;
}

// Makes the sections of the late-game player and keeps the running counts that link them. Call
// trains once, then buildings and decorations for each station, then storage, then
// museumLocomotives; slotsTaken needs only trains to have run. A repeated call to trains or
// storage would count its items twice.
class LateGame {
public:
    // The job's definitions must be built by now, and the job must outlive this object, which
    // keeps a reference to them. Refusing empty lists here is what allows the later remainders by
    // the number of locomotives, and by the number of kinds in storage, without a check for zero.
    explicit LateGame(Job& job) : _database(*job.definitions) {
        _locomotives = _database.getAll<LocomotiveDefinition>();
        _wagons = _database.getAll<WagonDefinition>();
        if (_locomotives.empty() || _wagons.empty()) {
            throw ContentError("the late-game player needs locomotives and wagons in the definitions");
        }
    }

    Value trains() {
        Value trains = Value::map();
        int id = 0;
        // A train carries what its destination wants, or what one that its engine can reach wants.
        const auto add = [&](const LocomotiveDefinition& locomotive, const char* type, const char* state,
                             const DestinationDefinition* destination, const DestinationDefinition* reachable) {
            // Ids run from 1 through all types of train, since the counter is shared by every call
            // of this lambda.
            const std::string trainId = std::to_string(++id);
            // Both destinations can decide the cargo, but only the first one also puts the train
            // on a trip further down.
            const DestinationDefinition* aim = destination ? destination : reachable;
            const std::string kind = aim ? aim->cargoType() : "";
            const std::vector<Ref<WagonDefinition>> fitting = wagonsFor(locomotive, _wagons, kind);
            Value wagonIds = Value::list();
            // The engine's power is taken as the number of wagons, within limits: power 0 still
            // gives one wagon and power 8 gives five.
            const int length = std::clamp(locomotive.power(), 1, MAX_WAGONS);
            for (int index = 0; index < length && !fitting.empty(); ++index) {
                // Adding the train's id makes consecutive trains start at different wagons. With
                // four fitting wagons, train 3 of length 3 takes indices 3, 0 and 1.
                const WagonDefinition& wagon = *fitting[static_cast<std::size_t>(id + index) % fitting.size()];
                wagonIds.push(wagon.id());
                _wagonCounts.use(wagon.id());
            }
            _locomotiveCounts.use(locomotive.id());
            const Ref<EraLevelDefinition> era = locomotive.eraLevelDef();
            // An engine without an era level takes one slot. The sums become the player's slot
            // counts, so each train has to pass through here.
            _slots[type] += era ? era->slotOccupation() : 1;
            Value train = Value::map({{"train_id", trainId},
                                      {"train_type", type},
                                      {"state", state},
                                      {"locomotive_def_id", locomotive.id()},
                                      {"wagon_ids", wagonIds},
                                      {"total_load", ""},
                                      {"xp_gained", 0},
                                      {"gold_gained", 0},
                                      {"mat_gained", 0},
                                      {"is_clicked_out_at_station", false}});
            // Trains without a destination get none of these trip fields, so their state must be
            // one that does not need them.
            if (destination) {
                train.set("destination_def_id", destination->id());
                // A trip of 1000 departs 470 before the late-game moment and arrives 530 after it.
                const auto trip = static_cast<std::int64_t>(destination->time());
                const auto departure =
                    LATE_GAME_MOMENT - static_cast<std::int64_t>(std::llround(SHARE_OF_TRIP_DONE * trip));
                train.set("departure", departure);
                // Derived from the rounded departure, so that the two always lie exactly one trip
                // apart.
                train.set("arrival", departure + trip);
                train.set("is_clicked_out_at_destination", false);
            }
            trains.set(trainId, train);
        };

        // Every rail has a train standing ready, of an engine that runs on it.
        const std::pair<const char*, int> rails[] = {{RailType::CASSIC, CLASSIC_RAILS},
                                                     {RailType::MAGLEV, MAGLEV_RAILS},
                                                     {RailType::HYPERLOOP, HYPERLOOP_RAILS}};
        // Counts the standing trains over all rail types. It also picks their destinations in turn
        // and is where the next loop starts, which keeps the local trains at 30 in total even when
        // a rail type has no engine.
        int standing = 0;
        for (const auto& [railType, count] : rails) {
            const std::vector<Ref<LocomotiveDefinition>> engines = onRails(railType);
            for (int rail = 0; rail < count && !engines.empty(); ++rail, ++standing) {
                // Engines repeat when a rail type has fewer of them than rails.
                const LocomotiveDefinition& engine = *engines[static_cast<std::size_t>(rail) % engines.size()];
                // The destination goes in as the reachable one, so it picks the cargo without
                // starting a trip. The temporary Ref lives until the call returns, which is long
                // enough for the raw pointer.
                add(engine, TrainType::LOCAL, TrainState::LOCAL_AT_STATION, nullptr,
                    destinationFor(engine, standing).get());
            }
        }
        // The other local trains have arrived at a destination of their engine's era, waiting to be collected.
        for (int index = standing; index < LOCAL_TRAIN_COUNT; ++index) {
            // The index goes on from the standing trains, so engines and destinations are taken
            // from that position in their lists.
            const LocomotiveDefinition& engine = *_locomotives[static_cast<std::size_t>(index) % _locomotives.size()];
            const Ref<DestinationDefinition> destination = destinationFor(engine, index);
            // The state follows from whether a destination was found, since without one the train
            // has no departure or arrival.
            add(engine, TrainType::LOCAL, destination ? TrainState::LOCAL_IN_DESTINATION : TrainState::LOCAL_AT_STATION,
                destination.get(), nullptr);
        }
        // Of these 170 trains the first 10 are international and the other 160 wait in the depot.
        // They have no destination to aim for, so none of them gets trip times.
        for (int index = 0; index < TRAIN_COUNT - LOCAL_TRAIN_COUNT; ++index) {
            const bool international = index < INTERNATIONAL_TRAIN_COUNT;
            add(*_locomotives[static_cast<std::size_t>(index) % _locomotives.size()],
                international ? TrainType::IT : TrainType::DEPOT,
                international ? TrainState::IT_IDLE : TrainState::DEPOT_IN_DEPOT, nullptr, nullptr);
        }
        return trains;
    }

    /// Fills each build line from the left with the buildings in turn, as long as the next one fits.
    Value buildings(int width) {
        std::vector<Ref<BuildingDefinition>> all = _database.getAll<BuildingDefinition>();
        // A building of width zero would never move x forward, and the inner loop, which ends only
        // when a building no longer fits, would not stop.
        std::erase_if(all, [](const auto& building) { return building->contentWidth() < 1; });
        Value placed = Value::list();
        int id = 0;
        for (int line = 1; line <= BUILDLINES && !all.empty(); ++line) {
            int x = 0;
            for (std::size_t next = static_cast<std::size_t>(line);; ++next) {
                const BuildingDefinition& building = *all[next % all.size()];
                if (x + building.contentWidth() > width) {
                    break;
                }
                // Ids are unique across the lines of one station and start again at 1 with each
                // call.
                placed.push(
                    Value::map({{"id", std::to_string(++id)}, {"def_id", building.id()}, {"x", x}, {"y", line}}));
                // A placed building adds to the total but not to the stored number, so this has to
                // happen before storage writes the counts out.
                _buildingCounts.use(building.id());
                x += building.contentWidth();
            }
        }
        return placed;
    }

    // Puts one decoration in the middle of each 60 units. A station 20 cells wide is 200 units,
    // which gives x at 30, 90 and 150; the next, 210, is past the end.
    Value decorations(int width) {
        const std::vector<Ref<DecorationDefinition>> all = _database.getAll<DecorationDefinition>();
        Value placed = Value::list();
        int id = 0;
        for (int x = DECORATION_SPACING / 2; x < width * UNITS_PER_CELL && !all.empty(); x += DECORATION_SPACING) {
            const DecorationDefinition& decoration = *all[static_cast<std::size_t>(id) % all.size()];
            // Raised after the pick, so the definitions start at index 0 while ids and z_index
            // start at 1.
            ++id;
            placed.push(Value::map(
                {{"id", std::to_string(id)}, {"def_id", decoration.id()}, {"x", x}, {"y", 0}, {"z_index", id}}));
            _decorationCounts.use(decoration.id());
        }
        return placed;
    }

    /// Shares the stored items out over every kind of thing that storage holds, in turn.
    Value storage(const Value& template_) {
        // Pairs each definition with the counts of its own section, so that one loop can deal
        // items out across all four sections. The pointers lead to members of this object and hold
        // for the whole method.
        std::vector<std::pair<Counts*, std::string>> kinds;
        for (const auto& locomotive : _locomotives) {
            kinds.emplace_back(&_locomotiveCounts, locomotive->id());
        }
        for (const auto& wagon : _wagons) {
            kinds.emplace_back(&_wagonCounts, wagon->id());
        }
        for (const auto& building : _database.getAll<BuildingDefinition>()) {
            kinds.emplace_back(&_buildingCounts, building->id());
        }
        for (const auto& decoration : _database.getAll<DecorationDefinition>()) {
            kinds.emplace_back(&_decorationCounts, decoration->id());
        }
        // With 300 kinds, 2000 items give six to each and a seventh to the first 200. Locomotives
        // head the list, so they are served first if there are more kinds than items.
        for (std::size_t index = 0; index < static_cast<std::size_t>(STORED_ITEM_COUNT); ++index) {
            const auto& [counts, id] = kinds[index % kinds.size()];
            counts->store(id, 1);
        }
        // Working on a deep copy keeps the template's other fields and leaves the template itself
        // unchanged.
        Value storage = template_.deepCopy();
        // A quarter more than is stored, 2500 for 2000 items, so storage has room left.
        storage.set("capacity", STORED_ITEM_COUNT + STORED_ITEM_COUNT / 4);
        // The sections carry totals as well as stored numbers, so whatever was placed up to this
        // call is included.
        storage.set(ObjectType::LOCOMOTIVE, _locomotiveCounts.toValue());
        storage.set(ObjectType::WAGON, _wagonCounts.toValue());
        storage.set(ObjectType::BUILDING, _buildingCounts.toValue());
        storage.set(ObjectType::DECORATION, _decorationCounts.toValue());
        return storage;
    }

    /// Each museum locomotive that the trains or the storage hold has come to the player, so the museum holds it:
    /// their ids in the definitions' order, separated by commas. Call it after `trains` and `storage`.
    std::string museumLocomotives() const {
        // Walks the definitions rather than the counts, whose map would give the order of the ids.
        // There is no comma at the ends, and the caller relies on that when it counts the entries.
        std::string ids;
        for (const auto& locomotive : _locomotives) {
            if (locomotive->isInMuseum() && _locomotiveCounts.byId.contains(locomotive->id())) {
                ids += (ids.empty() ? "" : ",") + locomotive->id();
            }
        }
        return ids;
    }

    /// How many slots of a train type the trains take, each as many as its engine's era level says.
    int slotsTaken(const std::string& type) const {
        // Looks the type up without inserting it, as a const method must; a type that no train has
        // takes 0 slots.
        const auto taken = _slots.find(type);
        return taken == _slots.end() ? 0 : taken->second;
    }

    // Gives each defined material a balance. The people come from the caller, because their limit
    // stands in the player's state and not in the definitions.
    Value materials(std::int64_t people) const {
        std::int64_t gold = GOLD_WITHOUT_MAXIMUM;
        if (_database.hasDefinition(GameSettingDefinition::OBJECT_TYPE, GameSettingId::MAXIMUM_MATERIAL)) {
            const std::string& text =
                _database.get<GameSettingDefinition>(GameSettingId::MAXIMUM_MATERIAL)->valueString();
            std::int64_t maximum = 0;
            // The setting is text, so it has to be parsed. A failure or a maximum of zero or less
            // keeps the fallback amount instead of leaving the player without gold.
            if (std::from_chars(text.data(), text.data() + text.size(), maximum).ec == std::errc() && maximum > 0) {
                // Multiplies before dividing, because 80 / 100 alone is 0 in whole numbers. A
                // maximum of 1,000,000 gives 800,000.
                gold = maximum * GOLD_PERCENT_OF_MAXIMUM / 100;
            }
        }
        Value balances = Value::map();
        for (const Ref<MaterialDefinition>& material : _database.getAll<MaterialDefinition>()) {
            const std::string& id = material->id();
            const std::int64_t amount = id == MaterialId::GOLD     ? gold
                                        : id == MaterialId::GEM    ? GEMS
                                        : id == MaterialId::PEOPLE ? people
                                                                   : OTHER_MATERIAL;
            balances.set(id, Value::map({{"amount", amount}}));
        }
        return balances;
    }

private:
    // Keeps the order of the definitions; the result is empty when no engine runs on these rails.
    std::vector<Ref<LocomotiveDefinition>> onRails(const std::string& railType) const {
        std::vector<Ref<LocomotiveDefinition>> engines;
        std::ranges::copy_if(_locomotives, std::back_inserter(engines),
                             [&](const auto& engine) { return engine->railType() == railType; });
        return engines;
    }

    // Picks among the destinations of the engine's era by position, so callers with a rising index
    // spread over them: index 7 among three gives the second. The result is null when none fits,
    // and callers must allow for that.
    Ref<DestinationDefinition> destinationFor(const LocomotiveDefinition& engine, int index) const {
        std::vector<Ref<DestinationDefinition>> fitting;
        for (const Ref<DestinationDefinition>& destination : _database.getAll<DestinationDefinition>()) {
            // Seasonal, countdown and locked destinations are left out, so that a trip does not
            // depend on a season, a timer or an unlock.
            if (destination->locoEraId() == engine.locoEraId() && !destination->isSeasonal() &&
                !destination->isCountdownType() && !destination->isLocked()) {
                fitting.push_back(destination);
            }
        }
        return fitting.empty() ? nullptr : fitting[static_cast<std::size_t>(index) % fitting.size()];
    }

    const IDefinitionsDatabase& _database;
    std::vector<Ref<LocomotiveDefinition>> _locomotives;
    std::vector<Ref<WagonDefinition>> _wagons;
    // These counts are raised while things are placed and stored, and storage writes them out at
    // its end.
    Counts _locomotiveCounts;
    Counts _wagonCounts;
    Counts _buildingCounts;
    Counts _decorationCounts;
    // Slots taken by train type, added up as trains are made.
    std::map<std::string, int> _slots;
};

/// The goals that count the museum's locomotives, each level that `collected` locomotives reach long since reached
/// and its reward collected, as a player of that many would have.
Value museumGoals(const IDefinitionsDatabase& database, std::int64_t collected) {
    Value records = Value::map();
    for (const Ref<AchievementGroupDefinition>& group : database.getAll<AchievementGroupDefinition>()) {
        const auto levels = group->achievements();
        // The first level speaks for the whole group, so the check for an empty group has to come
        // before it.
        if (levels.empty() || levels.front()->actionName() != "collect_locomotives") {
            continue;
        }
        // The number of reached levels serves as a level number, which holds as long as the
        // amounts rise along the group.
        const auto passed = static_cast<std::int64_t>(std::ranges::count_if(
            levels, [&](const auto& level) { return level->finishAmount() <= static_cast<double>(collected); }));
        const bool finished = passed == std::ssize(levels);
        // For levels at 5, 10 and 20, a player with 12 locomotives has confirmed 2 and works on
        // level 3. With 25, all 3 are confirmed and the level stays at 3, as there is no fourth.
        records.set(group->id(), Value::map({{"group_id", group->id()},
                                             {"level", finished ? passed : passed + 1},
                                             {"confirmed", passed},
                                             {"finished_group", finished},
                                             {"progress", collected}}));
    }
    return records;
}

} // namespace

// Edits the new player's state section by section and adds it as a player of its own. Only the
// state is handed over at the end, so the changes made through sections, profile, station and
// owned have to reach it. The job's definitions and levels must be filled beforehand.
void packLateGamePlayer(Job& job) {
    const Value state = Source::read(job.source / "players/new.json").json();
    const Value sections = state["sections"];
    LateGame late(job);

    // The number of levels is also the highest level. With no levels read, the new player's level
    // and experience stay as they are.
    const std::int64_t level = static_cast<std::int64_t>(job.levels.size());
    const Value profile = sections["trains_player"];
    if (level > 0) {
        // The last entry but one gives the experience at which the top level began; with a single
        // level that is 0.
        const std::int64_t last =
            level > 1 ? job.levels.at(job.levels.size() - 2)["xp_to_reach_next_level"].asInt64() : 0;
        const std::int64_t next = job.levels.at(job.levels.size() - 1)["xp_to_reach_next_level"].asInt64();
        profile.set("level", level);
        profile.set("xp_last_level", last);
        profile.set("xp_to_reach_next_level", next);
        // Halfway through the level: between 1000 and 1600 this is 1300.
        profile.set("xp", last + (next - last) / 2);
        state["player"].set("level", std::to_string(level));
    }
    state["player"].set("first_name", "Late");
    // The same constant is the gem balance in the materials, so the two places agree.
    state["player"].set("gems", std::to_string(GEMS));

    // Has to come before the slot counts, the storage and the museum, which all read what it adds
    // up.
    sections.set("train", late.trains());
    // Every slot is taken.
    profile.set("train_slots_count_local", late.slotsTaken(TrainType::LOCAL));
    profile.set("train_slots_count_it", late.slotsTaken(TrainType::IT));
    profile.set("train_slots_count_depot", late.slotsTaken(TrainType::DEPOT));
    profile.set("int_train_acceptors", INTERNATIONAL_TRAIN_COUNT);
    for (const Value& station : sections["station"].entries() | std::views::values) {
        // In grid cells, which both calls below expect. They add each station's items to the
        // shared counts, so this loop must finish before the storage is built.
        const int width = station["width"].asInt();
        station.set("rail_count", CLASSIC_RAILS);
        station.set("maglev_rail_count", MAGLEV_RAILS);
        station.set("hyperloop_rail_count", HYPERLOOP_RAILS);
        station.set("buildline_count", BUILDLINES);
        station.set("building", late.buildings(width));
        station.set("decoration", late.decorations(width));
    }
    // It may run the trains of every era that it has on its rails.
    const Value owned = sections["extension2"]["player"]["owned_extension"];
    for (const Ref<ExtensionDefinition2>& extension : job.definitions->getAll<ExtensionDefinition2>()) {
        if (extension->isAffecting(ExtensionAffecting::ERA)) {
            // The level set is the number of levels the extension has, so it is fully upgraded.
            owned.set(extension->id(), extension->numLevels());
        }
    }
    // The people balance is set to this limit, so it is full.
    const std::int64_t people = sections["people_income"]["people_max_limit"].asInt64();
    sections["material"].set("player", late.materials(people));
    // The old section serves as the template for the one that replaces it.
    sections["storage"].set("player", late.storage(sections["storage"]["player"]));
    // Comes after the storage, because a stored locomotive belongs in the museum as much as one
    // that pulls a train.
    const std::string museum = late.museumLocomotives();
    sections["museum2"].set("data", museum);
    // One more than the commas, so three ids have two. The empty text needs its own case, or it
    // would count as one locomotive.
    const auto collected = museum.empty() ? 0 : std::ranges::count(museum, ',') + 1;
    sections.set("achievement", museumGoals(*job.definitions, collected));

    // The trips were laid out around this same moment, so the state has to carry it for the trains
    // to be in mid-stay.
    state.set("as_of", LATE_GAME_MOMENT);
    job.output.addPlayer("late-game", state);
}

} // namespace duzeva::pack
