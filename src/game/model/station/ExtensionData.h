#pragma once

#include "game/definitions/ExtensionDefinition2.h"

namespace duzeva::game {

/// The kinds of thing that an extension can affect, as far as the models tell them apart.
struct ExtensionAffecting {
    static constexpr const char* ERA = "era";
    static constexpr const char* THEME = "theme";
    static constexpr const char* DAY_PART = "day_part";
    static constexpr const char* WEATHER = "weather";
    static constexpr const char* RAIL_COUNT = "rail_count";
    static constexpr const char* MAGLEV_RAIL_COUNT = "maglev_rail_count";
    static constexpr const char* HYPERLOOP_RAIL_COUNT = "hyperloop_rail_count";
    /// Turns a classic rail into a hyperloop rail.
    static constexpr const char* HYPERLOOP_REFIT = "hyperloop_refit";
    /// Turns it back.
    static constexpr const char* RAIL_REFIT = "rail_refit";
};

/// One extension at one level, counted from 1. A text that the level lacks reads as empty.
class ExtensionData final : public Object {
public:
    ExtensionData(Ref<ExtensionDefinition2> def, int level) : _def(std::move(def)), _level(level) {}

    const Ref<ExtensionDefinition2>& def() const { return _def; }
    const std::string& newId() const { return _def->id(); }
    bool isType(const std::string& typeDefId) const { return newId() == typeDefId; }

    int level() const { return _level; }
    void setLevel(int level) { _level = level; }

    bool hasNext() const { return _level < _def->numLevels(); }
    /// Null at the top level.
    Ref<ExtensionData> getNextExtension() const;

    /// What all the levels up to this one add together.
    int getSumValueInt() const;

    std::string getValue() const { return _def->getValue(_level).value_or(""); }
    std::string getFinalValue() const { return _def->getFinalValue(_level).value_or(""); }
    std::string getNameLocaKey() const { return _def->getNameLocaKey(_level).value_or(""); }
    std::string getDescriptionLocaKey() const { return _def->getDescriptionLocaKey(_level).value_or(""); }
    std::string getOldDefId() const { return _def->getOldDefId(_level).value_or(""); }
    const std::vector<std::string>& getOldExtensionsIds() const { return _def->getOldExtensionsIds(); }

private:
    Ref<ExtensionDefinition2> _def;
    int _level;
};

} // namespace duzeva::game
