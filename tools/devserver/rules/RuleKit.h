#pragma once

#include "devserver/Rules.h"
#include "devserver/rules/World.h"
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

/// A parameter that the task must carry, as text: the client writes ids as numbers or as texts.
std::string textParam(const Value& params, std::string_view name);
/// A number that the task must carry; a text of digits counts.
std::int64_t intParam(const Value& params, std::string_view name);
/// The same, with a value for a parameter that is absent or null.
std::int64_t intParam(const Value& params, std::string_view name, std::int64_t absent);

/// The player's train of that id, to be changed in place.
Value findTrain(const Turn& turn, const std::string& trainId);
/// The player's station of that id, to be changed in place.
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

/// The player's balance of a material; 0 when there is none.
std::int64_t materialAmount(const Turn& turn, const std::string& materialId);
/// Adds an amount, or takes it when it is negative. Fails when the balance would fall below zero.
void changeMaterial(const Turn& turn, const std::string& materialId, std::int64_t amount);
/// Adds every entry of a load, `factor` times: its materials, "xp" and "wstl". A load is a map of amounts, or
/// the server's text of one ("1,100,xp,25").
void changeLoad(const Turn& turn, const World& world, const Value& load, std::int64_t factor = 1);

/// Experience counts towards the next level.
void addXp(const Turn& turn, const World& world, std::int64_t amount);
/// Whistles stop at the game's "whistle_max".
void addWhistles(const Turn& turn, const World& world, std::int64_t amount);

/// The player's storage of its own items, made if missing.
Value playerStorage(const Turn& turn);
/// Changes how many of an item the player holds in storage, and in all. Fails when too few are left.
void changeStored(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t inStorage,
                  std::int64_t total);

} // namespace duzeva::devserver
