/*
 * Declares a settings reader with one cache for each result type, so the same setting read as int
 * and as text has an entry in both.
 */
#pragma once

#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <string>
#include <string_view>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Reads the game settings from their definitions, converting each once, and keeps `GameSettingValues` up to date.
class GameSettingsDefinitions final : public IGameSettingsDefinitions {
public:
    static void describe(ClassBuilder<GameSettingsDefinitions>& c);

    void initialize() override;
    void invalidate() override;

    std::string getSettingString(std::string_view gameSettingId) const override;
    int getSettingInt(std::string_view gameSettingId) const override;
    double getSettingFloat(std::string_view gameSettingId) const override;
    Value getSettingJSON(std::string_view gameSettingId) const override;

private:
    template <class T>
    using Cache = std::map<std::string, T, std::less<>>;

    template <class T, class Convert>
    T read(Cache<T>& cache, std::string_view gameSettingId, Convert convert) const;
    void clearCache();
    void updateValues();

    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<core::IApplicationContext> _context;

    bool _initialized = false;
    // The service's own copy of the map, taken in the first `initialize`.
    DefinitionMap _definitions;
    // Mutable because the const getters fill them on demand.
    mutable Cache<Value> _jsonCache;
    mutable Cache<int> _intCache;
    mutable Cache<double> _floatCache;
    mutable Cache<std::string> _stringCache;
};

} // namespace duzeva::game
