#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IExtensionsModel;

class Definition;
class ExtensionData;
class ExtensionDefinition2;
class IMaterialsCollection;
class PriceDefinition;

/// The kinds of check made before buying.
struct ValidationInfoId {
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* THEME = "THEME";
    static constexpr const char* ERA = "ERA";
    static constexpr const char* STORAGE_CAPACITY = "STORAGE_CAPACITY";
};

/// The outcome of one check.
class ValidationInfo : public virtual Object {
public:
    ValidationInfo(std::string validationInfoId, bool invalid)
        : _invalid(invalid), _validationInfoId(std::move(validationInfoId)) {}

    bool isInvalid() const { return _invalid; }
    const std::string& validationInfoId() const { return _validationInfoId; }

private:
    bool _invalid;
    std::string _validationInfoId;
};

class LevelValidationInfo final : public ValidationInfo {
public:
    LevelValidationInfo(int currentLevel, int requiredLevel, Ref<Definition> objectDefinition, bool invalid)
        : ValidationInfo(ValidationInfoId::LEVEL, invalid),
          _currentLevel(currentLevel),
          _requiredLevel(requiredLevel),
          _objectDefinition(std::move(objectDefinition)) {}

    int currentLevel() const { return _currentLevel; }
    int requiredLevel() const { return _requiredLevel; }
    /// What is sold; null when the table has no such item.
    const Ref<Definition>& objectDefinition() const { return _objectDefinition; }

private:
    int _currentLevel;
    int _requiredLevel;
    Ref<Definition> _objectDefinition;
};

class ThemeValidationInfo final : public ValidationInfo {
public:
    ThemeValidationInfo(Ref<ExtensionDefinition2> extensionDefinition, bool invalid)
        : ValidationInfo(ValidationInfoId::THEME, invalid), _extensionDefinition(std::move(extensionDefinition)) {}

    /// The theme's extension; null when no extension carries the theme.
    const Ref<ExtensionDefinition2>& extensionDefinition() const { return _extensionDefinition; }

private:
    Ref<ExtensionDefinition2> _extensionDefinition;
};

class LocoEraValidationInfo final : public ValidationInfo {
public:
    explicit LocoEraValidationInfo(Ref<ExtensionData> extensionData, bool invalid = true)
        : ValidationInfo(ValidationInfoId::ERA, invalid), _extensionData(std::move(extensionData)) {}

    /// The era's extension at the level that the item needs; null when the table has no such extension.
    const Ref<ExtensionData>& extensionData() const { return _extensionData; }

private:
    Ref<ExtensionData> _extensionData;
};

/// Whether the player may buy a price now, and what stands in the way. A null answer is a check that does not apply,
/// and passes.
class IBuyValidationService : public virtual Object {
public:
    /// The player's level must reach the price's.
    virtual Ref<LevelValidationInfo> checkLevel(const PriceDefinition* definitionPrice) const = 0;
    /// A price that requires its item's theme needs the player to own the theme's extension.
    virtual Ref<ThemeValidationInfo> checkThemeConditions(const std::string& ownerId,
                                                          const PriceDefinition* definitionPrice) const = 0;
    /// A locomotive or wagon needs its era's extension at the locomotive's era level, or 1 for a wagon.
    virtual Ref<LocoEraValidationInfo> checkLocomotiveEraConditions(const PriceDefinition* definitionPrice) const = 0;
    /// A full storage refuses items that are not paid for in gems or an event material.
    virtual Ref<ValidationInfo> checkStorageCapacity(const std::string& ownerId,
                                                     const PriceDefinition* definitionPrice) const = 0;
    /// What the owner lacks for the price, or null.
    virtual Ref<IMaterialsCollection> checkMaterialsPrice(const std::string& ownerId,
                                                          const IMaterialsCollection* price) const = 0;
    virtual Ref<IMaterialsCollection> ownerMaterials(const std::string& ownerId) const = 0;
    /// The extensions that the checks read.
    virtual IExtensionsModel* extensions() const = 0;
};

} // namespace duzeva::game
