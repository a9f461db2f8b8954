/*
 * Pairs a time of day with its sounds, which are read once from the row and then shared by
 * reference.
 */
#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/SoundConfig.h"

#include <string>

namespace duzeva::game {

/// A time of day at a station.
class DayPartDefinition final : public Definition {
public:
    // DefinitionsDatabaseConfig uses this as the lookup key and as the constructor argument.
    static constexpr const char* OBJECT_TYPE = ObjectType::DAY_PART;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const Ref<SoundConfig>& soundConfig() const { return _soundConfig; }

private:
    // Null until initBy() has run.
    Ref<SoundConfig> _soundConfig;
};

} // namespace duzeva::game
