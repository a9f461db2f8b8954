#pragma once

#include <optional>
#include <string>

namespace duzeva::ui {
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// Shows the category that a screen lists in its header, and after a slash its sub-category when it has one whose name
/// is not the category's own ("All / All" says nothing that "All" does not). A header without the category's label
/// shows neither; the slash and the sub-category's label may be missing too.
void showCategoryCaption(ui::IHaveText* category, ui::IHaveText* slash, ui::IHaveText* subCategory,
                         const std::string& main, const std::optional<std::string>& sub);

} // namespace duzeva::game
