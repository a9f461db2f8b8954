#include "game/view/widgets/CategoryCaption.h"

#include "ui/base/ControlInterfaces.h"

namespace duzeva::game {

void showCategoryCaption(ui::IHaveText* category, ui::IHaveText* slash, ui::IHaveText* subCategory,
                         const std::string& main, const std::optional<std::string>& sub) {
    if (!category) {
        return;
    }
    category->setText(main);
    if (subCategory) {
        subCategory->setText(sub.value_or(""));
        subCategory->setVisible(sub.has_value());
    }
    if (slash) {
        slash->setVisible(sub.has_value());
    }
}

} // namespace duzeva::game
