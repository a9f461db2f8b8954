/*
 * Computes what an item card shows from the definition, an optional price and the counts that were
 * set from outside. The definition must not be null, as names and ids are read through it
 * unchecked, while a missing price gives an empty id and zeros. The name and the rarely used
 * extras are put off until needed.
 */
#include "game/model/items/BaseItemDTO.h"

#include "game/core/ObjectType.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/PriceDefinition.h"

#include <fmt/format.h>

namespace duzeva::game {

BaseItemDTO::BaseItemDTO(Definition* definition) : _uid(NEXT_UID++), _definition(definition) {}

const std::string& BaseItemDTO::localizedName() const {
    // Moving the reference out leaves `_nameTexts` null, so the text is fetched once and later
    // calls return the stored string.
    if (const Ref<ILocalization> texts = std::move(_nameTexts)) {
        _localizedName = texts->getString(_definition->nameLocaKey());
    }
    return _localizedName;
}

void BaseItemDTO::setLocalizedName(std::string value) {
    _localizedName = std::move(value);
    // Drops a pending lookup, which would otherwise overwrite the given name on the next read.
    _nameTexts = nullptr;
}

void BaseItemDTO::setLocalizedNameFrom(ILocalization* texts) {
    _nameTexts = texts;
}

const std::string& BaseItemDTO::objectTypeId() const {
    return _definition->objectTypeId();
}

const std::string& BaseItemDTO::objectDefinitionId() const {
    return _definition->id();
}

void BaseItemDTO::setPriceDefinition(PriceDefinition* price) {
    _priceDefinition = price;
}

std::string BaseItemDTO::priceId() const {
    return _priceDefinition ? _priceDefinition->id() : std::string();
}

double BaseItemDTO::buyXp() const {
    return _priceDefinition ? _priceDefinition->buyXp() : 0;
}

int BaseItemDTO::limitStorage() const {
    return _priceDefinition ? _priceDefinition->buyCount() : 0;
}

bool BaseItemDTO::isSellable() const {
    // The definition's answer wins even when the sell price says otherwise; the price counts only
    // for definitions without that interface.
    if (const auto sellable = as<ISellableDefinition>(_definition)) {
        return sellable->isSellable();
    }
    return _sellPrice > 0;
}

bool BaseItemDTO::isLimitReach() const {
    // With a limit of 3, a total of 3 already counts as reached. A limit of 0 means none, and a
    // contractor's item never reaches it.
    return isPlayers() && limitStorage() != 0 && _amountTotal >= limitStorage();
}

bool BaseItemDTO::isStationsLimitReach() const {
    return _stationsFlagsLimit != 0 && _stationsFlagsLimitCount >= _stationsFlagsLimit;
}

bool BaseItemDTO::isPlayers() const {
    return _ownerId.empty() || _ownerId == ObjectType::PLAYER;
}

const BaseItemDTO::Extras& BaseItemDTO::extras() const {
    // One shared empty object serves every item without extras, so reading allocates nothing; only
    // the setters, through `ownExtras`, do.
    static const Extras none;
    return _extras ? *_extras : none;
}

BaseItemDTO::Extras& BaseItemDTO::ownExtras() {
    if (!_extras) {
        _extras = std::make_unique<Extras>();
    }
    return *_extras;
}

std::string BaseItemDTO::toString() const {
    return fmt::format("[{} uid:{} {}:{} price:{}]", getClass().name(), _uid, objectTypeId(), objectDefinitionId(),
                       priceId());
}

} // namespace duzeva::game
