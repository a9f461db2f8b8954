#pragma once

#include "game/model/shop/IBuyValidationService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

class IDefinitionsDatabase;
class IExtensionsModel;
class IMaterialsModel;
class IPlayerModel;
class IStorageModel;

/// Answers the checks before buying from the player's, extensions', storage and materials models. Keeps nothing.
class BuyValidationService final : public IBuyValidationService {
public:
    static void describe(ClassBuilder<BuyValidationService>& c);

    Ref<LevelValidationInfo> checkLevel(const PriceDefinition* definitionPrice) const override;
    Ref<ThemeValidationInfo> checkThemeConditions(const std::string& ownerId,
                                                  const PriceDefinition* definitionPrice) const override;
    Ref<LocoEraValidationInfo> checkLocomotiveEraConditions(const PriceDefinition* definitionPrice) const override;
    Ref<ValidationInfo> checkStorageCapacity(const std::string& ownerId,
                                             const PriceDefinition* definitionPrice) const override;
    Ref<IMaterialsCollection> checkMaterialsPrice(const std::string& ownerId,
                                                  const IMaterialsCollection* price) const override;
    Ref<IMaterialsCollection> ownerMaterials(const std::string& ownerId) const override;
    IExtensionsModel* extensions() const override { return extensionsModel.get(); }

private:
    Ref<Definition> soldDefinition(const PriceDefinition* price) const;
    /// How many mystery depots the price buys, alone or in bulk, that may each draw an item into the storage; 0 for
    /// any other price.
    int drawsIntoStorage(const PriceDefinition* price) const;

    Ref<IPlayerModel> playerModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IStorageModel> storageModel;
    Ref<IMaterialsModel> materialsModel;
};

} // namespace duzeva::game
