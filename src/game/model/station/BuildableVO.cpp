/*
 * Builds the four kinds of station item, either from a JSON entry or from values the caller
 * already has. Both ways make an empty item and then fill it through the shared base:
 * readPlacement for JSON, place for known values. Reading JSON also resolves the definition and
 * throws if there is none, so a parsed item starts out with a definition. What differs by kind,
 * such as z order, flag times and the contractor lock, is set afterwards in each factory.
 */
#include "game/model/station/BuildableVO.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BlockerDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "runtime/Exception.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

std::string BuildableVO::objectTypeId() const {
    // The type comes from the definition, which destroy sets to null, so this has to cope with an
    // item that has none.
    return _def ? _def->objectTypeId() : std::string();
}

Ref<BuildableDefinition> BuildableVO::requireDefinition(const std::string& objectTypeId, const std::string& defId,
                                                        const IDefinitionsDatabase* definitionsDatabase) {
    const auto definition = cast<BuildableDefinition>(Ref(definitionsDatabase)->getDefinition(objectTypeId, defId));
    // A null from either the lookup or the cast ends here, so callers can use the result without a
    // null check.
    if (!definition) {
        throw Exception(fmt::format("No {} definition! defId: {}", objectTypeId, defId));
    }
    return definition;
}

// Takes the definition as given: unlike readPlacement, it neither looks it up nor checks it for
// null.
void BuildableVO::place(const std::string& id, BuildableDefinition* def, int x, int planeIndex) {
    _id = id;
    _def = def;
    _x = x;
    _planeIndex = planeIndex;
}

void BuildableVO::readPlacement(const Value& data, const std::string& objectTypeId,
                                const IDefinitionsDatabase* definitionsDatabase) {
    _id = ReflectUtil::getTextField(data, "id");
    // The entry names only the definition's id; the type to look it up under comes from the
    // factory of each kind. If this throws, the half-filled item is dropped, because the factory
    // has not returned it yet.
    _def = requireDefinition(objectTypeId, ReflectUtil::getTextField(data, "def_id"), definitionsDatabase);
    _x = ReflectUtil::getIntField(data, "x");
    // The field called y holds the index of the buildline, not a coordinate.
    _planeIndex = ReflectUtil::getIntField(data, "y");
}

void BuildableVO::readContractorLock(const Value& data) {
    // An entry without the field leaves the item free to be moved and sold.
    _cantSellAndMoveAtContractor = ReflectUtil::getBoolField(data, "cant_sell_and_move_at_contractor", false);
}

Ref<BuildingVO> BuildingVO::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto building = make<BuildingVO>();
    building->readPlacement(data, ObjectType::BUILDING, definitionsDatabase);
    building->readContractorLock(data);
    return building;
}

Ref<BuildingVO> BuildingVO::createBuilding(const std::string& id, BuildingDefinition* buildingDef, int gridX,
                                           int planeIndex) {
    const auto building = make<BuildingVO>();
    // The contractor lock keeps its default of false here, since place does not touch it.
    building->place(id, buildingDef, gridX, planeIndex);
    return building;
}

Ref<BuildingDefinition> BuildingVO::buildingDefinition() const {
    return cast<BuildingDefinition>(definition());
}

Ref<DecorationVO> DecorationVO::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto decoration = make<DecorationVO>();
    decoration->readPlacement(data, ObjectType::DECORATION, definitionsDatabase);
    // Decorations alone read a z order; the other kinds keep NO_Z_ORDER.
    decoration->setZOrder(ReflectUtil::getIntField(data, "z_index", false));
    decoration->readContractorLock(data);
    return decoration;
}

Ref<DecorationVO> DecorationVO::createDecoration(const std::string& id, DecorationDefinition* decorationDef, int gridX,
                                                 int planeIndex, int zOrder) {
    const auto decoration = make<DecorationVO>();
    decoration->place(id, decorationDef, gridX, planeIndex);
    decoration->setZOrder(zOrder);
    return decoration;
}

Ref<BlockerVO> BlockerVO::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto blocker = make<BlockerVO>();
    // The lock is not read here: the constructor has set it, and an entry without the field would
    // reset it to false.
    blocker->readPlacement(data, ObjectType::BLOCKER, definitionsDatabase);
    return blocker;
}

Ref<BlockerVO> BlockerVO::createBlocker(const std::string& id, BlockerDefinition* blockerDef, int gridX,
                                        int planeIndex) {
    const auto blocker = make<BlockerVO>();
    blocker->place(id, blockerDef, gridX, planeIndex);
    return blocker;
}

Ref<FlagVO> FlagVO::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto flag = make<FlagVO>();
    flag->readPlacement(data, ObjectType::FLAG, definitionsDatabase);
    flag->placeTime = ReflectUtil::getIntField(data, "place_time");
    flag->_validUntil = ReflectUtil::getIntField(data, "valid_until");
    flag->readContractorLock(data);
    return flag;
}

Ref<FlagVO> FlagVO::createFlag(const std::string& id, FlagDefinition* flagDef, int x, int currentTime) {
    const auto flag = make<FlagVO>();
    // A new flag goes on plane 0, the platform, so there is no plane to pass in. This must come
    // before the end time is worked out, which reads the life time from the definition set here.
    flag->place(id, flagDef, x, 0);
    flag->placeTime = currentTime;
    // Placed at 1000 with a life time of 3600, the flag is valid until 4600. The sum is made in
    // double, so it cannot overflow int before the conversion.
    flag->_validUntil = toInt(static_cast<double>(currentTime) + flag->flagDefinition()->lifeTime());
    return flag;
}

Ref<FlagDefinition> FlagVO::flagDefinition() const {
    // Narrows the base's definition to the flag's own type, which is where the life time is found.
    return cast<FlagDefinition>(definition());
}

} // namespace duzeva::game
