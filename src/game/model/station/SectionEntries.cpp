/*
 * Flattens a section into the values of its fields, in the order that getFields() gives, and drops
 * the names.
 */
#include "game/model/station/SectionEntries.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

std::vector<Value> entriesOf(const Value& section) {
    std::vector<Value> entries;
    for (const std::string& name : core::ReflectUtil::getFields(section)) {
        entries.push_back(core::ReflectUtil::getObjectField(section, name));
    }
    return entries;
}

} // namespace duzeva::game
