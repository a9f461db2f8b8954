/*
 * Serves game settings as text, int, float or JSON, and copies a few of them into the global
 * `GameSettingValues`. `initialize` copies the definitions once; the getters then go through
 * `read`, which converts a setting on first use and caches the result by type. `invalidate` drops
 * those results and publishes the values again. The caches must be emptied before `updateValues`,
 * which reads through them.
 */
#include "game/model/settings/GameSettingsDefinitions.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/core/GameSettingValues.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

namespace duzeva::game {
namespace {

// Turns unreadable text into null, which `read` then caches, so bad JSON is parsed once and not at
// every call.
Value parseJsonOrNull(const std::string& text) {
    try {
        return parseJson(text);
    } catch (const JsonException&) {
        return {};
    }
}

/// Trip times are divided by a speed, so one that is missing, unreadable or zero leaves the last in force.
void updateSpeed(int& speed, int setting) {
    if (setting > 0) {
        speed = setting;
    }
}

int toMilliseconds(int seconds) {
    // Multiplying by 1000.0 makes the product a double, so a long time cannot overflow int before
    // `toInt` narrows it: 3,000,000 s gives 3,000,000,000, past the range of a 32-bit int.
    return toInt(seconds * 1000.0);
}

} // namespace

void GameSettingsDefinitions::describe(ClassBuilder<GameSettingsDefinitions>& c) {
    c.inject(&GameSettingsDefinitions::_definitionsDatabase).inject(&GameSettingsDefinitions::_context);
}

void GameSettingsDefinitions::initialize() {
    // Later calls do nothing, so the map is copied from the database only once.
    if (_initialized) {
        return;
    }
    if (const DefinitionMap* definitions = _definitionsDatabase->getDefinitionsDictionary(ObjectType::GAME_SETTING)) {
        _definitions = *definitions;
    }
    clearCache();
    updateValues();
    // Set even if the database had no settings; the lookups then run on an empty map.
    _initialized = true;
}

void GameSettingsDefinitions::invalidate() {
    // Makes sure the definitions are loaded. After the first time this returns at once, and the
    // refresh below works from the map already copied.
    initialize();
    clearCache();
    updateValues();
}

void GameSettingsDefinitions::clearCache() {
    _jsonCache.clear();
    _intCache.clear();
    _floatCache.clear();
    _stringCache.clear();
}

void GameSettingsDefinitions::updateValues() {
    updateSpeed(GameSettingValues::SHIPMENT_TRAIN_SPEED, getSettingInt(GameSettingId::SHIPMENT_TRAIN_SPEED));
    updateSpeed(GameSettingValues::TRAIN_SPEED, getSettingInt(GameSettingId::TRAIN_SPEED));
    GameSettingValues::SHIPMENT_CANCEL_TIME = toMilliseconds(getSettingInt(GameSettingId::SHIPMENT_CANCEL_TIME));
    GameSettingValues::MOVE_BACK_TRAIN_CANCEL_TIME =
        toMilliseconds(getSettingInt(GameSettingId::MOVE_BACK_TRAIN_CANCEL_TIME));

    // A setting names the atlas of the balloons and chests.
    _context->dispatch(make<ContentResourceServiceEvent>(ContentResourceServiceEvent::BALLOONS_CHESTS_RELOAD));
}

template <class T, class Convert>
T GameSettingsDefinitions::read(Cache<T>& cache, std::string_view gameSettingId, Convert convert) const {
    // The caches compare with std::less<>, so a hit needs no temporary string.
    if (const auto cached = cache.find(gameSettingId); cached != cache.end()) {
        return cached->second;
    }
    const auto row = _definitions.find(std::string(gameSettingId));
    // A setting without a record is converted from the fallback text, and that result is cached
    // like any other.
    const std::string text = row == _definitions.end() ? "" : cast<GameSettingDefinition>(row->second)->valueString();
    return cache.emplace(std::string(gameSettingId), convert(text)).first->second;
}

std::string GameSettingsDefinitions::getSettingString(std::string_view gameSettingId) const {
    return read(_stringCache, gameSettingId, std::identity());
}

int GameSettingsDefinitions::getSettingInt(std::string_view gameSettingId) const {
    return read(_intCache, gameSettingId, core::ReflectUtil::stringToInt);
}

double GameSettingsDefinitions::getSettingFloat(std::string_view gameSettingId) const {
    return read(_floatCache, gameSettingId, core::ReflectUtil::stringToFloat);
}

Value GameSettingsDefinitions::getSettingJSON(std::string_view gameSettingId) const {
    return read(_jsonCache, gameSettingId, parseJsonOrNull);
}

} // namespace duzeva::game
