#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// One level of an extension.
struct ExtensionLevelDefinition {
    static ExtensionLevelDefinition parseFromJson(const Value& json);

    /// The id of the `ExtensionDefinition` that stands for this level.
    std::optional<std::string> oldId;
    int level = 0;
    /// What the level adds, or the id of the theme that it gives.
    std::optional<std::string> value;
    /// The total that the extension reaches at this level.
    std::optional<std::string> finalValue;
    std::optional<std::string> nameLocaKey;
    std::optional<std::string> descriptionLocaKey;
};

/// A permanent upgrade of a station or a player, with all its levels.
class ExtensionDefinition2 final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::EXTENSION2;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    const std::string& descriptionLokaKey() const { return _descriptionLokaKey; }
    /// The kinds of thing that it changes: "rail_count", "era", "theme" and so on.
    const std::vector<std::string>& affecting() const { return _affecting; }
    /// -1 when it is not tied to one station.
    int stationIndex() const { return _stationIndex; }
    const std::string& thumbnailId() const { return _thumbnailId; }

    bool isAffecting(const std::string& kind) const;

    /// Whether it changes only the look of a station.
    bool isVisualStationExtension() const;

    int numLevels() const { return static_cast<int>(_levels.size()); }

    /// One entry for each level, empty where the level names none.
    const std::vector<std::string>& getOldExtensionsIds() const { return _oldExtensionsIds; }

    // Levels count from 1. One that the extension does not have gives nothing.
    std::optional<std::string> getValue(int level = 1) const { return levelAt(level).value; }
    std::optional<std::string> getFinalValue(int level = 1) const { return levelAt(level).finalValue; }
    std::optional<std::string> getOldDefId(int level = 1) const { return levelAt(level).oldId; }
    std::optional<std::string> getNameLocaKey(int level) const { return levelAt(level).nameLocaKey; }
    std::optional<std::string> getDescriptionLocaKey(int level) const { return levelAt(level).descriptionLocaKey; }

private:
    const ExtensionLevelDefinition& levelAt(int level) const;

    std::string _descriptionLokaKey;
    std::vector<std::string> _affecting;
    int _stationIndex = 0;
    std::string _thumbnailId;
    std::optional<std::string> _subcategoryInFilter;
    std::vector<ExtensionLevelDefinition> _levels;
    std::vector<std::string> _oldExtensionsIds;
};

} // namespace duzeva::game
