/*
 * Keeps only the name of the variant in use; the values themselves are read from the definitions
 * on each call.
 */
#pragma once

#include "game/model/settings/IGameConfigurationService.h"
#include "runtime/ClassBuilder.h"

#include <string>
#include <string_view>

namespace duzeva::game {

class GameConfigurationDefinition;
class IDefinitionsDatabase;

/// Looks the modules' properties up in the definitions. Before `initialize` it reads the default variant.
class GameConfigurationService final : public IGameConfigurationService {
public:
    static constexpr const char* DEFAULT_FIELD_NAME = "value";

    static void describe(ClassBuilder<GameConfigurationService>& c);

    void initialize(const Value& data) override;

    // NaN when the property is unknown.
    double getPropertyNumber(std::string_view moduleName, std::string_view propertyName) const override;
    // A null value when the property is unknown.
    Value getPropertyObject(std::string_view moduleName, std::string_view propertyName) const override;
    bool getPropertyBool(std::string_view moduleName, std::string_view propertyName) const override;

private:
    Ref<GameConfigurationDefinition> getDefinition(std::string_view moduleName, std::string_view propertyName) const;

    Ref<IDefinitionsDatabase> _definitionsDatabase;
    // The field read from each matching record. It starts as the default so that lookups work
    // before `initialize`, which may replace it.
    std::string _fieldName = DEFAULT_FIELD_NAME;
};

} // namespace duzeva::game
