/*
 * Works out once, in the constructor, what kind of gift a definition is and which of its numbers
 * to show as text. The concrete definition type picks the kind; the readers then answer from the
 * stored map and, for materials and gems, from the definition itself. A null definition gives the
 * default kind, no attributes and empty answers.
 */
#include "game/view/gifts/GiftBoxDefinition.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/WagonDefinition.h"

namespace duzeva::game {

GiftBoxDefinition::GiftBoxDefinition(Ref<Definition> definition) : _definition(std::move(definition)) {
    createAttributes();
}

void GiftBoxDefinition::createAttributes() {
    _giftType = DEFAULT;
    if (!_definition) {
        return;
    }
    if (as<BuildableDefinition>(_definition) || as<TrainPartDefinition>(_definition)) {
        // Made before the kinds are told apart, so a buildable that matches no branch below still
        // has a map, though an empty one.
        _attributes.emplace();
    }
    if (const auto building = as<BuildingDefinition>(_definition)) {
        _giftType = BUILDING;
        setAttribute(GENERATING_PEOPLE_PER_HOUR, std::to_string(building->generatingPeoplePerHour()));
        setAttribute(CONTENT_WIDTH, std::to_string(building->contentWidth()));
    } else if (const auto flag = as<FlagDefinition>(_definition)) {
        _giftType = FLAG;
        setAttribute(CAPACITY_INCREASE, std::to_string(flag->capacityIncrease()));
        setAttribute(INCOME_INCREASE, std::to_string(flag->incomeIncrease()));
    } else if (const auto wagon = as<WagonDefinition>(_definition)) {
        // A wagon of another type keeps the default kind and gets no numbers.
        if (wagon->wagonType() == "xp") {
            _giftType = WAGON_XP;
            setAttribute(BONUS_XP, std::to_string(wagon->bonusPct()));
        } else if (wagon->wagonType() == "passenger_and_mail") {
            _giftType = WAGON_PEOPLE;
            setAttribute(CAPACITY_PEOPLE, std::to_string(wagon->capacityPeople()));
            setAttribute(CAPACITY_POST, std::to_string(wagon->capacityPost()));
        }
    }
}

// A name that is already there gets the new value.
void GiftBoxDefinition::setAttribute(const std::string& name, const std::string& value) {
    if (!_attributes) {
        _attributes.emplace();
    }
    (*_attributes)[name] = value;
}

const GiftBoxDefinition::Attributes& GiftBoxDefinition::attributes() const {
    // One shared empty map, so the returned reference stays valid when this object has none.
    static const Attributes none;
    return _attributes ? *_attributes : none;
}

// A missing name and a stored empty text look the same to the caller.
std::string GiftBoxDefinition::attribute(const std::string& name) const {
    const auto found = attributes().find(name);
    return found == attributes().end() ? std::string() : found->second;
}

std::string GiftBoxDefinition::nameLocaKey() const {
    return _definition ? _definition->nameLocaKey() : std::string();
}

bool GiftBoxDefinition::isMaterial() const {
    return _definition && _definition->objectTypeId() == ObjectType::MATERIAL;
}

bool GiftBoxDefinition::isGem() const {
    // isMaterial has already ruled out a null definition here.
    return isMaterial() && _definition->id() == MaterialId::GEM;
}

} // namespace duzeva::game
