#pragma once

#include "game/model/station/ExtensionEvents.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class ExtensionDefinition2;
class ExtensionModel;
class ExtensionVO;
class StationVO;

/// The lasting upgrades of every owner: "player", or a contractor's id. It announces a new one with an
/// `ExtensionsModelEvent`, and commands apply its effect. An owner that it does not know throws, unless said otherwise.
class IExtensionsModel : public virtual Object {
public:
    /// Takes the whole initial data.
    virtual void initialize(const Value& initializeData) = 0;

    /// Adds what the player has gained, and takes in new contractors. Throws for a player's unknown extension.
    virtual void update(const Value& data) = 0;

    /// Null for an unknown owner.
    virtual Ref<ExtensionModel> getExtensionModel(const std::string& ownerId) const = 0;

    /// A theme, day part or weather is also put to use, even when it was held before. A rail refit is only announced.
    virtual void addExtension(const std::string& ownerId, ExtensionData* extData,
                              std::optional<StationExtensionContext> stationExtensionContext = {}) = 0;

    /// The level that the owner would get next; null at the top. For an unknown id, the record has no definition.
    virtual Ref<ExtensionData> getNextExtension(const std::string& ownerId, const std::string& newTypeDefId) const = 0;

    /// Null when no extension gives the theme.
    virtual Ref<ExtensionDefinition2> getExtensionByThemeId(const std::string& themeId) const = 0;

    /// The looks that the owner can switch between; none for an owner that the model does not know.
    virtual std::vector<Ref<ExtensionVO>> getExtensionVOs(const std::string& ownerId) const = 0;

    /// Whether the shop may offer this level of the extension, at this station.
    virtual bool extensionsFilter(const ExtensionData* extDefinition, const std::string& ownerId,
                                  const StationVO* currentStationVO) const = 0;
};

} // namespace duzeva::game
