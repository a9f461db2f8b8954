#pragma once

#include "game/model/station/IExtensionsModel.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;

/// Keeps one `ExtensionModel` for each owner, and translates the older ids by which prices and rewards name extensions.
class ExtensionsModel final : public IExtensionsModel {
public:
    static void describe(ClassBuilder<ExtensionsModel>& c);

    /// A new record of the extension and level that an `ExtensionDefinition` stands for, or null.
    static Ref<ExtensionData> oldIdToNew(const std::string& oldId);

    void initialize(const Value& initializeData) override;
    void update(const Value& data) override;
    Ref<ExtensionModel> getExtensionModel(const std::string& ownerId) const override;
    void addExtension(const std::string& ownerId, ExtensionData* extData,
                      std::optional<StationExtensionContext> stationExtensionContext) override;
    Ref<ExtensionData> getNextExtension(const std::string& ownerId, const std::string& newTypeDefId) const override;
    Ref<ExtensionDefinition2> getExtensionByThemeId(const std::string& themeId) const override;
    std::vector<Ref<ExtensionVO>> getExtensionVOs(const std::string& ownerId) const override;
    bool extensionsFilter(const ExtensionData* extDefinition, const std::string& ownerId,
                          const StationVO* currentStationVO) const override;

    Ref<core::IApplicationContext> context;
    Ref<IDefinitionsDatabase> definitionsDatabase;

private:
    void createCache();
    void addExtensionBuyFromGuanoHack(const Value& data);
    void announce(const char* type, const std::string& ownerId, ExtensionData* extension);

    static inline std::map<std::string, Ref<ExtensionData>> _oldIdMap;

    std::map<std::string, Ref<ExtensionModel>> _extensions2;
};

} // namespace duzeva::game
