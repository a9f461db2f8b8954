/*
 * Fills the id into an address pattern and opens the result outside the game.
 */
#include "game/view/settings/UrlNavigation.h"

#include "core/platform/GetUrlUtil.h"
#include "runtime/Text.h"

namespace duzeva::game {

void UrlNavigation::openUrlWithID(const std::string& pattern, const std::string& id) {
    core::GetUrlUtil::getUrl(text::replaceAll(pattern, ID, id));
}

} // namespace duzeva::game
