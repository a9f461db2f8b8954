#pragma once

#include "devserver/Rules.h"
#include "devserver/rules/World.h"
#include "game/model/station/ExtensionModel.h"
#include "runtime/Exception.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace duzeva::devserver {

/// A task that cannot be applied. It fails alone, and whatever its rule had changed is undone.
class RuleFailure : public Exception {
public:
    using Exception::Exception;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw RuleFailure(fmt::format(format, std::forward<Args>(args)...));
}

/// A section of the initial data that is a map, made if missing.
Value sectionOf(const Turn& turn, std::string_view name);

/// A parameter that the task must carry, as text: the client writes ids as numbers or as texts.
std::string textParam(const Value& params, std::string_view name);
/// A number that the task must carry; a text of digits counts.
std::int64_t intParam(const Value& params, std::string_view name);
/// The same, with a value for a parameter that is absent or null.
std::int64_t intParam(const Value& params, std::string_view name, std::int64_t absent);
/// A number that the state keeps; 0 for none.
double numberOf(const Value& value);
/// The same, whole.
std::int64_t wholeNumber(const Value& value);

/// The player's train of that id, to be changed in place.
Value findTrain(const Turn& turn, const std::string& trainId);
/// The player's station of that id, or a contractor's, to be changed in place.
Value findStation(const Turn& turn, const std::string& stationId);
/// The list or map of a station's items of a type ("building", "decoration", "flag", "blocker"), made if missing.
Value stationItems(const Value& station, const std::string& type);
/// The item of a type on a station, by the id that the client gave it.
Value findBuildable(const Value& station, const std::string& type, const std::string& id);
/// Takes that item off the station, and returns it.
Value removeBuildable(const Value& station, const std::string& type, const std::string& id);

/// The record of that id, or a failure that names what is missing.
template <class Record>
Ref<Record> findDefinition(const World& world, const std::string& id) {
    if (!world.definitions->hasDefinition(Record::OBJECT_TYPE, id)) {
        fail("There is no {} {}.", Record::OBJECT_TYPE, id);
    }
    return world.definitions->template get<Record>(id);
}

/// A game setting's value, as the client reads it.
double gameSetting(const World& world, const std::string& settingId);

/// Whose materials, storage and extensions they are: "player", or a contractor's id.
inline constexpr const char* PLAYER = "player";

/// An owner's balance of a material; 0 when there is none.
double materialAmount(const Turn& turn, const std::string& materialId, const std::string& owner = PLAYER);
/// Adds an amount, or takes it when it is negative. No balance goes above the game's "maximum_material". Fails when
/// the balance would fall below zero.
void changeMaterial(const Turn& turn, const World& world, const std::string& materialId, double amount,
                    const std::string& owner = PLAYER);
/// Adds every entry of a load, `factor` times: its materials, "xp" and "wstl". A load is a map of amounts, or
/// the server's text of one ("1,100,xp,25").
void changeLoad(const Turn& turn, const World& world, const Value& load, double factor = 1);
/// The same for an owner's materials; the experience and the whistles are still the player's.
void changeLoad(const Turn& turn, const World& world, const Value& load, double factor, const std::string& owner);
/// The server's text of a load map: "1,100,xp,25". Zero amounts are left out.
std::string loadText(const Value& load);

/// The player's experience.
double experience(const Turn& turn);
/// Experience counts towards the next level.
void addXp(const Turn& turn, const World& world, double amount);
/// Whistles stop at the game's "whistle_max".
void addWhistles(const Turn& turn, const World& world, double amount);

/// An owner's storage, made if missing.
Value storageOf(const Turn& turn, const std::string& owner = PLAYER);
/// Changes how many of an item an owner holds in storage, and in all. Fails when too few are left. An item that is
/// used up stays listed, as the client keeps it.
void changeStored(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t inStorage,
                  std::int64_t total, const std::string& owner = PLAYER);

/// Counts copies of an item as bought for gems, which take no room in storage.
void addStoredForGems(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t amount,
                      const std::string& owner = PLAYER);

/// The locomotives in a museum section ("museum2"), each counted once, as the client counts its collection; an id
/// that is no locomotive counts nothing.
std::int64_t collectedLocomotives(const World& world, const Value& museum);
/// Puts a locomotive in the player's museum, when it belongs there and is new to it. Returns whether it joined.
bool addToMuseum(const Turn& turn, const World& world, const std::string& locomotiveId);
/// A reward that a claim grants: a locomotive joins the museum, and when it is new there the answer says so with a
/// "museum" result {"add_locomotive": {"def_id": id}}, as the client adds nothing to its museum by itself for a
/// reward. Any other reward changes nothing here.
void addRewardToMuseum(const Turn& turn, const World& world, const std::string& rewardType,
                       const std::string& definitionId);

/// The extensions that an owner holds, as the client's own model of them.
Ref<game::ExtensionModel> extensionsOf(const Turn& turn, const World& world, const std::string& owner = PLAYER);

} // namespace duzeva::devserver
