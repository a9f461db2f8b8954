#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A parcel of one material. It has nothing to do with the packages sold for real money (`OrderPackageData`).
class PackageDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::PACKAGE;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

private:
    std::string _targetType;
    std::string _materialDefId;
    int _materialAmount = 0;
    bool _isSpawningAllowed = false;
    int _minLevel = 0;
};

} // namespace duzeva::game
