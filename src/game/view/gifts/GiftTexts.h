#pragma once

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"

#include <string>

namespace duzeva::game {

/// The text of a key of the gifts screen; the key itself while no texts are loaded.
inline std::string giftText(const char* key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace duzeva::game
