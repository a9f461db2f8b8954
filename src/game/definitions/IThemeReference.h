#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// A record of an item that may belong to a seasonal theme.
class IThemeReference : public virtual Object {
public:
    virtual const std::optional<std::string>& themeId() const = 0;
};

} // namespace duzeva::game
