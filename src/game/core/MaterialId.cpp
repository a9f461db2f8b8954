/*
 * Compares material ids and builds their localization keys.
 */
#include "game/core/MaterialId.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

int MaterialId::sortMaterialById(const std::string& a, const std::string& b) {
    if (a == b) {
        return 0;
    }
    // Compared as numbers, "9" comes before "10"; as text it would come after.
    return core::ReflectUtil::stringToInt(b) < core::ReflectUtil::stringToInt(a) ? 1 : -1;
}

std::string MaterialId::getLocaFor(const std::string& materialId) {
    // Pads to three digits: "5" gives "MAN005", "12" gives "MAN012".
    return (materialId.size() < 2 ? "MAN00" : "MAN0") + materialId;
}

} // namespace duzeva::game
