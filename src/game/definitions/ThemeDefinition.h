#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/SoundConfig.h"

#include <string>

namespace duzeva::game {

/// The sounds of a station theme. Its graphics come with the theme's own content.
class ThemeDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::THEME;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const Ref<SoundConfig>& soundConfig() const { return _soundConfig; }

    /// Played when something is built. Empty when the theme has none of its own.
    const std::string& constructSound() const { return _soundConfig->soundEffectConstruct(); }

private:
    Ref<SoundConfig> _soundConfig;
};

} // namespace duzeva::game
