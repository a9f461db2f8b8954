#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <string_view>

namespace duzeva::game {

/// The configuration of the server's modules, in the variant that the server has chosen for this player.
class IGameConfigurationService : public virtual Object {
public:
    /// Takes the player's variant from the whole initial data.
    virtual void initialize(const Value& data) = 0;

    /// NaN when there is no such property.
    virtual double getPropertyNumber(std::string_view moduleName, std::string_view propertyName) const = 0;
    /// Parsed anew for each caller. Null when there is no such property.
    virtual Value getPropertyObject(std::string_view moduleName, std::string_view propertyName) const = 0;
    /// True only for the number 1.
    virtual bool getPropertyBool(std::string_view moduleName, std::string_view propertyName) const = 0;
};

} // namespace duzeva::game
