/*
 * Holds the data for one line of the achievements overview, filled by initBy() and read through
 * const getters. The texts are returned by reference, so a caller that needs one for longer than
 * the definition lives has to copy it.
 */
#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// One line of the achievements overview.
class AchievementOverviewCategoryDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ACHIEVEMENT_OVERVIEW_CATEGORY;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// "-1" counts all categories together.
    const std::string& categoryId() const { return _categoryId; }
    const std::string& loca() const { return _loca; }
    const std::string& icon() const { return _icon; }
    bool highlighted() const { return _highlighted; }
    const std::string& title() const { return _title; }
    /// The lowest comes first.
    int sort() const { return _sort; }

private:
    std::string _categoryId;
    std::string _loca;
    std::string _icon;
    // Until initBy() runs, the line is not highlighted and its sort value is 0.
    bool _highlighted = false;
    std::string _title;
    int _sort = 0;
};

} // namespace duzeva::game
