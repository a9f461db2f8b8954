/*
 * Reads the size and pivot that buildables share, and looks up whether an object is animated or
 * drawn in high resolution. Offsets, content width and sell price stay at 0 here until a subclass
 * reads them.
 */
#include "game/definitions/BuildableDefinition.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void BuildableDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _width = parser.getValueInt(row, ValueNames::WIDTH);
    _height = parser.getValueInt(row, ValueNames::HEIGHT);
    _pivotX = parser.getValueInt(row, ValueNames::PIVOT_X);
    _pivotY = parser.getValueInt(row, ValueNames::PIVOT_Y);
}

bool BuildableDefinition::hasAnimation() const {
    return isListedIn(ObjectType::ANIMATED_OBJECT_REGISTRY);
}

bool BuildableDefinition::useHighResolution() const {
    return isListedIn(ObjectType::HIGH_RESOLUTION_OBJECT_REGISTRY);
}

// Being listed is enough, as no field of the entry is read. An object of type "a" with id "7" is
// looked up as "a_7".
bool BuildableDefinition::isListedIn(const char* registryTypeId) const {
    return StaticContext::getDefinitions()->hasDefinition(registryTypeId, objectTypeId() + "_" + id());
}

} // namespace duzeva::game
