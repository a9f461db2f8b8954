/*
 * Fills a header's category labels and hides the slash together with a sub-category that adds
 * nothing.
 */
#include "game/view/widgets/CategoryCaption.h"

#include "ui/base/ControlInterfaces.h"

namespace duzeva::game {

void showCategoryCaption(ui::IHaveText* category, ui::IHaveText* slash, ui::IHaveText* subCategory,
                         const std::string& main, const std::optional<std::string>& sub) {
    if (!category) {
        return;
    }
    category->setText(main);
    // "Wagons" with "Cargo" shows both; a missing or equal sub-category hides the slash and its
    // label.
    const bool showsSub = sub && *sub != main;
    if (subCategory) {
        subCategory->setText(sub.value_or(""));
        subCategory->setVisible(showsSub);
    }
    if (slash) {
        slash->setVisible(showsSub);
    }
}

} // namespace duzeva::game
