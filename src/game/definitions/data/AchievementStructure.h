#pragma once

#include "game/definitions/data/IStaticDataDatabase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// A sub-category of the achievements screen.
class AchievementGroupsCollection final : public virtual Object {
public:
    explicit AchievementGroupsCollection(const Value& json);

    const std::string& icon() const { return _icon; }
    /// It shows suggestions instead of a list of achievements.
    bool isSpecial() const { return _isSpecial; }
    const std::optional<std::string>& nameLocaKey() const { return _nameLocaKey; }
    /// The id of the `AchievementDefinition2` that it lists.
    const std::optional<std::string>& itemsId() const { return _itemsId; }
    /// Its button in the filter bar is shown disabled.
    bool disableFinished() const { return _disableFinished; }

private:
    std::string _icon;
    bool _isSpecial = false;
    std::optional<std::string> _nameLocaKey;
    std::optional<std::string> _itemsId;
    bool _disableFinished = false;
};

/// A main category of the achievements screen.
class AchievementCollections final : public virtual Object {
public:
    explicit AchievementCollections(const Value& json);

    const std::string& icon() const { return _icon; }
    const std::string& achievementCategoryId() const { return _achievementCategoryId; }
    const std::string& nameLocaKey() const { return _nameLocaKey; }

    const std::vector<Ref<AchievementGroupsCollection>>& getSubcategoies() const { return _subcategoies; }

private:
    std::string _icon;
    std::string _achievementCategoryId;
    std::string _nameLocaKey;
    std::vector<Ref<AchievementGroupsCollection>> _subcategoies;
};

/// The layout of the achievements screen. A file without a list of categories throws.
class AchievementStructure final : public IStaticObject {
public:
    AchievementStructure(std::string id, std::string_view text);

    const std::string& id() const override { return _id; }

    const std::vector<Ref<AchievementCollections>>& getCollections() const { return _collections; }

    /// Null for an index outside its list.
    Ref<AchievementCollections> getCollection(int index) const;
    Ref<AchievementGroupsCollection> getAchievementGroupsCollection(int index, int subIndex) const;

private:
    std::string _id;
    std::vector<Ref<AchievementCollections>> _collections;
};

} // namespace duzeva::game
