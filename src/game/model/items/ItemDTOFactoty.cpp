/*
 * Turns a definition into the view model for its object type and fills in texts, prices and
 * storage figures. createItemRendererDTO picks the class and sets the texts special to the type;
 * createDTO starts from that result and adds the name, price, owner and storage data. Packs call
 * back into createItemRendererDTO for their content, so a held item gets its type's texts but no
 * owner or storage figures. updatePrice and updateStorageInfo overwrite their values and can be
 * run again on an existing view model.
 */
#include "game/model/items/ItemDTOFactoty.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/RecordCast.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/model/items/ExtensionItemDTO.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionsModel.h"

#include <algorithm>
#include <array>

namespace duzeva::game {
namespace {

/// The watermark that a price names for "none".
constexpr const char* DEFAULT_WATERMARK = "default";

/// The object types of stored items that the owner can put to use.
constexpr std::array USABLE_TYPES = {ObjectType::EXTENSION, ObjectType::BUILDING,   ObjectType::DECORATION,
                                     ObjectType::FLAG,      ObjectType::LOCOMOTIVE, ObjectType::WAGON};

bool isNamedEra(const std::string& eraId, std::initializer_list<const char*> eras) {
    // One side is a std::string, so this compares text and not pointer addresses.
    return std::ranges::any_of(eras, [&](const char* era) { return eraId == era; });
}

Ref<BaseItemDTO> createBuilding(Definition* definition, ILocalization* localization) {
    const auto dto = make<BuildingItemDTO>(definition);
    // True only when the definition casts to a building, so the record cast that follows has a
    // building to work on.
    if (dto->hasSpecialAbility()) {
        const auto building = recordCast<BuildingDefinition>(definition);
        dto->setSpecialAbilityLocDesc(
            localization->getString(building->specialAbilityLoca(), {std::to_string(building->specialValue())}));
    }
    return dto;
}

Ref<BaseItemDTO> createBulk(Definition* definition, ILocalization* localization) {
    const auto dto = make<BulkItemDTO>(definition);
    const auto bulk = recordCast<BulkDefinition>(definition);
    // A pack without an item keeps an empty list; updatePrice then finds no first item and leaves
    // the saving unset.
    if (bulk->hasBulkIdem()) {
        dto->addBulkItem(ItemDTOFactoty::createItemRendererDTO(bulk->getBulkItem(), localization), bulk->getAmount());
    }
    return dto;
}

Ref<BaseItemDTO> createExtension(Definition* definition, ILocalization* localization) {
    const auto dto = make<ExtensionItemDTO>(definition);
    // An id with no matching extension leaves the description empty.
    if (const Ref<ExtensionData> extension = ExtensionsModel::oldIdToNew(definition->id())) {
        dto->setDescriptionText(localization->getString(extension->getDescriptionLocaKey(), {extension->getValue()}));
    }
    return dto;
}

Ref<BaseItemDTO> createLocomotive(Definition* definition, ILocalization* localization) {
    const auto dto = make<LocoItemDTO>(definition);
    const auto locomotive = recordCast<LocomotiveDefinition>(definition);
    const Ref<EraLevelDefinition> eraLevel = locomotive->eraLevelDef();
    // The type text needs both a listed era and an era level to take the name from; if either is
    // missing, the text is emptied.
    if (isNamedEra(locomotive->eraId(), {LocomotiveEraId::MAGLEV, LocomotiveEraId::HYPERLOOP, LocomotiveEraId::STEAM,
                                         LocomotiveEraId::DIESEL, LocomotiveEraId::ELECTRIC}) &&
        eraLevel) {
        dto->setTrainTypeText(eraLevel->getEraLocalizedName(localization));
    } else {
        dto->setTrainTypeText(std::string());
    }
    // Depends on the era level alone, so a locomotive of an unlisted era still gets its tax
    // material.
    if (eraLevel) {
        dto->setTaxMaterialId(eraLevel->chargeMaterialId());
    }
    const auto trainSets = locomotive->trainSets();
    // The caption names just the first train set, while the loop below lists them all: with sets A
    // and B the caption shows A and the list holds A and B.
    if (locomotive->hasTrainSet() && !trainSets.empty()) {
        const Ref<TrainSetDefinition>& first = trainSets.front();
        dto->setCaptionInfo(TrainSetLabels::labelOf(localization->getString(first->nameLocaKey()), first->bonus()));
    }
    for (const Ref<TrainSetDefinition>& trainSet : trainSets) {
        dto->addTrainSetNameLocalized(localization->getString(trainSet->nameLocaKey()), trainSet->bonus());
    }
    return dto;
}

Ref<BaseItemDTO> createWagon(Definition* definition, ILocalization* localization) {
    const auto dto = make<WagonItemDTO>(definition);
    const auto wagon = recordCast<WagonDefinition>(definition);
    // Wagons get a type text for these two eras only, and it comes from the era id rather than
    // from an era level as for locomotives.
    if (isNamedEra(wagon->eraId(), {LocomotiveEraId::MAGLEV, LocomotiveEraId::HYPERLOOP})) {
        dto->setTrainTypeText(LocomotiveEraId::getLocalizedName(wagon->eraId(), localization));
    }
    for (const Ref<TrainSetDefinition>& trainSet : wagon->trainSets()) {
        dto->addTrainSetNameLocalized(localization->getString(trainSet->nameLocaKey()), trainSet->bonus());
    }
    return dto;
}

} // namespace

// The definition must not be null, as its type is read here and in the calls below. The storage
// items and the price may be null.
Ref<BaseItemDTO> ItemDTOFactoty::createDTO(Definition* definition, const std::string& ownerId,
                                           const StorageItems* storageItems, PriceDefinition* price) {
    const Ref<ILocalization> localization = StaticContext::getLocalization();
    const Ref<BaseItemDTO> dto = createItemRendererDTO(definition, localization);
    // Read when a card first shows it: of the many view models of a shop, its list draws only the few that fit.
    dto->setLocalizedNameFrom(localization);
    const auto sellable = recordAs<ISellableDefinition>(definition);
    // -1 marks an item that cannot be sold, which keeps it distinct from a sell price of 0.
    dto->setSellPrice(sellable ? sellable->sellPrice() : -1);
    // Must follow the creation above: a pack passes the price to its first item, which has to be
    // in the list by then.
    updatePrice(dto, price);
    dto->setOwnerId(ownerId);
    if (storageItems) {
        updateStorageInfo(dto, storageItems);
        // One entry of a usable type is enough, and an empty list gives false. Without a list the
        // flag is not touched.
        dto->setCanUse(std::ranges::any_of(*storageItems, [](const Ref<IStorageItemVO>& item) {
            return std::ranges::find(USABLE_TYPES, item->objectType()) != USABLE_TYPES.end();
        }));
    }
    const std::string& type = definition->objectTypeId();
    dto->setHideStorageCount(type == ObjectType::EXTENSION || type == ObjectType::EXTENSION2);
    if (price && !price->watermarkIcon().empty() && price->watermarkIcon() != DEFAULT_WATERMARK) {
        dto->setWatermarkIcon(price->watermarkIcon());
    }
    return dto;
}

Ref<BaseItemDTO> ItemDTOFactoty::createItemRendererDTO(Definition* definition, ILocalization* localization) {
    const std::string& type = definition->objectTypeId();
    if (type == ObjectType::BUILDING) {
        return createBuilding(definition, localization);
    }
    if (type == ObjectType::BULK) {
        return createBulk(definition, localization);
    }
    // Shares the building class but skips createBuilding, as a decoration has no ability text to
    // fill in.
    if (type == ObjectType::DECORATION) {
        return make<BuildingItemDTO>(definition);
    }
    if (type == ObjectType::EXTENSION) {
        return createExtension(definition, localization);
    }
    if (type == ObjectType::FLAG) {
        return make<FlagItemDTO>(definition);
    }
    if (type == ObjectType::LOCOMOTIVE) {
        return createLocomotive(definition, localization);
    }
    if (type == ObjectType::WAGON) {
        return createWagon(definition, localization);
    }
    // Types not named above get the plain base view model, EXTENSION2 among them.
    return make<BaseItemDTO>(definition);
}

void ItemDTOFactoty::updatePrice(BaseItemDTO* dto, PriceDefinition* price) {
    dto->setPriceDefinition(price);
    // The price itself is already set at this point; the rest works out the saving, which applies
    // to pack prices alone.
    if (!price || price->objectDefinitionType() != ObjectType::BULK) {
        return;
    }
    const auto bulk = as<BulkItemDTO>(dto);
    // Null both for a view model that is not a pack and for a pack with nothing in it.
    const Ref<BaseItemDTO> first = bulk ? bulk->getBulkItemAt(0) : nullptr;
    if (!first) {
        return;
    }
    // Locking gives a strong reference that keeps the bonuses alive through the call below. With
    // none registered the multiplier is 1, leaving the prices unscaled.
    const Ref<IPriceMultipliers> bonuses = PriceDefinition::playerBonuses.lock();
    // Asked for the type of the held item, not of the pack, so a pack of wagons uses the wagon
    // multiplier.
    const double multiplier = bonuses ? bonuses->getPriceMultiplier(first->objectTypeId()) : 1;
    bulk->setBulkMaterialsSaved(MaterialsCollection::calculateDifference(price->originalPrices(), price, multiplier));
}

void ItemDTOFactoty::updateStorageInfo(BaseItemDTO* dto, const StorageItems* storageItems) {
    // Null keeps the figures from an earlier call, whereas an empty list resets them to 0 and
    // false.
    if (!storageItems) {
        return;
    }
    int forGems = 0;
    int inStorage = 0;
    int total = 0;
    bool excludeFromCapacity = false;
    // Amounts are summed over the entries, so 2 and 3 in storage show as 5. The capacity flag is
    // an "or": a single excluded entry marks the whole item as excluded.
    for (const Ref<IStorageItemVO>& item : *storageItems) {
        forGems += item->amountForGems();
        inStorage += item->amountInStorage();
        total += item->amountTotal();
        excludeFromCapacity = excludeFromCapacity || item->excludeFromCapacity();
    }
    dto->updateAmountForGems(forGems);
    dto->setAmountInStorage(inStorage);
    dto->setAmountTotal(total);
    dto->setExcludeFromStorageCapacity(excludeFromCapacity);
}

} // namespace duzeva::game
