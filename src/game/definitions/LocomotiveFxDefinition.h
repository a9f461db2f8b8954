#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/SoundConfigData.h"

#include <string>

namespace duzeva::game {

/// The sounds of the locomotive with the same id, in place of those of its era level.
class LocomotiveFxDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::LOCOMOTIVE_FX;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const Ref<SoundConfigData>& soundConfig() const { return _soundConfig; }

private:
    Ref<SoundConfigData> _soundConfig;
};

} // namespace duzeva::game
