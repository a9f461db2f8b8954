/*
 * Runs the separate checks that come before a purchase, each reading the injected models anew.
 * Most answer with an info object that holds an invalid flag, or with null where the check does
 * not apply, so a caller must test for null before it reads the flag. The material check hands
 * back a collection instead. Several checks first resolve the price to the definition that it
 * sells, which may be missing. The checks do not call one another, so they can run in any order.
 */
#include "game/model/shop/BuyValidationService.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/IThemeReference.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"

namespace duzeva::game {

void BuyValidationService::describe(ClassBuilder<BuyValidationService>& c) {
    c.path("duzeva.game.services.BuyValidationService")
        .inject(&BuyValidationService::playerModel)
        .inject(&BuyValidationService::definitionsDatabase)
        .inject(&BuyValidationService::extensionsModel)
        .inject(&BuyValidationService::storageModel)
        .inject(&BuyValidationService::materialsModel);
}

// Asks whether the item exists before fetching it, so a price whose item is not in the table gives
// null, and callers have to allow for that.
Ref<Definition> BuyValidationService::soldDefinition(const PriceDefinition* price) const {
    if (!definitionsDatabase->hasDefinition(price->objectDefinitionType(), price->objectDefinitionId())) {
        return nullptr;
    }
    return definitionsDatabase->getDefinition(price->objectDefinitionType(), price->objectDefinitionId());
}

// Answers even when the sold definition is null. Reaching the level is enough: a player at level 5
// passes a price of level 5, and one at level 4 fails it.
Ref<LevelValidationInfo> BuyValidationService::checkLevel(const PriceDefinition* definitionPrice) const {
    const int currentLevel = playerModel->getLevel();
    const int requiredLevel = definitionPrice->level();
    return make<LevelValidationInfo>(currentLevel, requiredLevel, soldDefinition(definitionPrice),
                                     currentLevel < requiredLevel);
}

// Null comes back when the price does not require the period, or when the sold item carries no
// theme. Ownership is read only from the player's extension model, so for another owner the result
// is valid whatever the extension lookup gave.
Ref<ThemeValidationInfo> BuyValidationService::checkThemeConditions(const std::string& ownerId,
                                                                    const PriceDefinition* definitionPrice) const {
    if (!definitionPrice->isRequiredPeriod()) {
        return nullptr;
    }
    const auto themed = as<IThemeReference>(soldDefinition(definitionPrice));
    if (!themed || !themed->themeId()) {
        return nullptr;
    }
    const Ref<ExtensionDefinition2> extension = extensionsModel->getExtensionByThemeId(*themed->themeId());
    // Without an extension that carries the theme there is nothing the player could own, so the check fails.
    bool invalid = false;
    if (ownerId == ObjectType::PLAYER) {
        const Ref<ExtensionModel> owned = extensionsModel->getExtensionModel(ObjectType::PLAYER);
        invalid = !extension || !owned || !owned->hasExtensionId(extension->id());
    }
    return make<ThemeValidationInfo>(extension, invalid);
}

Ref<LocoEraValidationInfo>
BuyValidationService::checkLocomotiveEraConditions(const PriceDefinition* definitionPrice) const {
    const Ref<Definition> sold = soldDefinition(definitionPrice);
    const auto trainPart = as<TrainPartDefinition>(sold);
    if (!trainPart || trainPart->eraId().empty()) {
        return nullptr;
    }
    // Level 1 stays for train parts that are not locomotives and for locomotives without an era
    // level definition. A locomotive whose era level is 3 needs the extension at level 3.
    int requiredLevel = 1;
    if (const auto locomotive = as<LocomotiveDefinition>(sold)) {
        if (const Ref<EraLevelDefinition> eraLevel = locomotive->eraLevelDef()) {
            requiredLevel = eraLevel->level();
        }
    }
    const std::string extensionId = LocomotiveEraId::toExtensionId(trainPart->eraId());
    if (!definitionsDatabase->hasDefinition(ObjectType::EXTENSION2, extensionId)) {
        // No extension opens the era, so there is nothing to own.
        return make<LocoEraValidationInfo>(nullptr, true);
    }
    const auto extension =
        make<ExtensionData>(definitionsDatabase->get<ExtensionDefinition2>(extensionId), requiredLevel);
    const Ref<ExtensionModel> owned = extensionsModel->getExtensionModel(ObjectType::PLAYER);
    // A player without an extension model counts as owning nothing, so the check fails here and is
    // not skipped.
    return make<LocoEraValidationInfo>(extension, !owned || !owned->hasExtension(extension));
}

Ref<ValidationInfo> BuyValidationService::checkStorageCapacity(const std::string& ownerId,
                                                               const PriceDefinition* definitionPrice) const {
    if (definitionPrice->objectDefinitionType() == ObjectType::EXTENSION) {
        return nullptr;
    }
    const Ref<StorageVO> storage = storageModel->getStorage(ownerId);
    // What a mystery depot draws is stored as won, not as bought for gems, so each depot that may draw an item needs
    // a place of its own whatever its price.
    const int draws = drawsIntoStorage(definitionPrice);
    if (draws > 0) {
        // Three draws need three free places: with two the check fails, with exactly three it
        // passes.
        return make<ValidationInfo>(ValidationInfoId::STORAGE_CAPACITY, storage->freeRoom() < draws);
    }
    // Use above the capacity counts as full too: 10 of 10 places is full, and so is 12 of 10.
    const bool full = storage->capacityUsed() >= storage->capacity();
    const bool takesNoRoom = materialsModel->hasGemOrEventMaterial(definitionPrice->getMaterialIds());
    return make<ValidationInfo>(ValidationInfoId::STORAGE_CAPACITY, full && !takesNoRoom);
}

int BuyValidationService::drawsIntoStorage(const PriceDefinition* price) const {
    const std::string& type = price->objectDefinitionType();
    if (type == ObjectType::MYSTERY_DEPOT) {
        return StorageHelper::depotDrawsIntoStorage(*definitionsDatabase, price->objectDefinitionId()) ? 1 : 0;
    }
    if (type != ObjectType::BULK) {
        return 0;
    }
    const auto bulk = as<BulkDefinition>(soldDefinition(price));
    // The bulk's item id is taken as a depot id only after the bulk is known to contain depots. A
    // bulk of 5 depots that can draw an item into the storage gives 5, and one whose depots cannot
    // gives 0.
    if (!bulk || !bulk->containsObjectType(ObjectType::MYSTERY_DEPOT) ||
        !StorageHelper::depotDrawsIntoStorage(*definitionsDatabase, bulk->getBulkItem()->id())) {
        return 0;
    }
    return bulk->getAmount();
}

// The answer itself is the shortfall, without an invalid flag, so null means that the owner can
// pay.
Ref<IMaterialsCollection> BuyValidationService::checkMaterialsPrice(const std::string& ownerId,
                                                                    const IMaterialsCollection* price) const {
    return materialsModel->getMissingMaterials(ownerId, price);
}

Ref<IMaterialsCollection> BuyValidationService::ownerMaterials(const std::string& ownerId) const {
    return materialsModel->getMaterialCollection(ownerId);
}

} // namespace duzeva::game
