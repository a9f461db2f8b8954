#pragma once

#include "game/model/settings/GameSettingId.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <string_view>

namespace duzeva::game {

/// The values by which the server tunes the game, read by `GameSettingId`. A setting that the table lacks reads as the
/// empty text.
class IGameSettingsDefinitions : public virtual Object {
public:
    /// Takes the settings from the definitions. Later calls do nothing.
    virtual void initialize() = 0;

    /// Forgets the values read so far, because other overrides are in force now.
    virtual void invalidate() = 0;

    virtual std::string getSettingString(std::string_view gameSettingId) const = 0;
    /// -1 when the setting is no whole number.
    virtual int getSettingInt(std::string_view gameSettingId) const = 0;
    /// NaN when the setting is no number.
    virtual double getSettingFloat(std::string_view gameSettingId) const = 0;
    /// Null when the setting is not JSON. All readers share the value, so none may change it.
    virtual Value getSettingJSON(std::string_view gameSettingId) const = 0;
};

} // namespace duzeva::game
