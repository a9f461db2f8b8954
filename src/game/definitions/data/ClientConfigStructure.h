#pragma once

#include "game/definitions/data/IStaticDataDatabase.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// Which wagon category of the construction yard and the shop carries each material.
class ClientConfigMaterialFilter {
public:
    explicit ClientConfigMaterialFilter(const Value& entries);

    std::optional<std::string> getWagonId(const std::string& materialId) const;

    /// One of the materials that the category carries.
    std::optional<std::string> getMaterialIdFromWagon(const std::string& wagonId) const;

private:
    std::map<std::string, std::string> _materialWagonsMap;
};

/// The icon of each material that has one configured.
class ClientConfigMaterialIcon {
public:
    explicit ClientConfigMaterialIcon(const Value& entries);

    std::optional<std::string> getIcon(const std::string& materialId) const;

private:
    std::map<std::string, std::string> _materialIconsMap;
};

/// The client's own settings for materials. A file without the wagon categories or the icons throws.
class ClientConfigStructure final : public IStaticObject {
public:
    ClientConfigStructure(std::string id, std::string_view text);

    const std::string& id() const override { return _id; }

    const std::vector<std::string> minigameMatAnimIcons;
    /// What the materials screen lists, in order.
    const std::vector<std::string> materialScreenOrder;
    /// Every material that the client keeps amounts of.
    const std::vector<std::string> materialAll;
    const ClientConfigMaterialFilter materialFilter;
    const ClientConfigMaterialIcon materialIcon;

private:
    explicit ClientConfigStructure(const Value& json);

    std::string _id;
};

} // namespace duzeva::game
