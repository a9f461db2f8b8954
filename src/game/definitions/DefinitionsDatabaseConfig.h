#pragma once

#include "core/context/IConfig.h"
#include "game/core/definitions/IDefinitionFactory.h"

#include <string>

namespace duzeva::game {

class IDefinitionsDatabase;

/// The one place that binds the sections of the definitions table to their record classes. As a configuration of the
/// game context, it makes itself the database's factory.
class DefinitionsDatabaseConfig final : public IDefinitionFactory, public core::IConfig {
public:
    static void describe(ClassBuilder<DefinitionsDatabaseConfig>& c);

    void configure() override;

    bool isSupported(const std::string& typeId) const override;
    bool multipleKeysSupport(const std::string& typeId) const override;
    Ref<Definition> instantiateDefinition(const std::string& typeId) const override;

    /// Weak, because the database holds its factory.
    Weak<IDefinitionsDatabase> database;
};

} // namespace duzeva::game
