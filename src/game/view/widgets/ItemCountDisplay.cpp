/*
 * Splits one stored amount into a share for materials and one for gems, and lays out the two
 * groups by which of them show. Each control may be missing from the view.
 */
#include "game/view/widgets/ItemCountDisplay.h"

#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"

#include <algorithm>

namespace duzeva::game {

ItemCountDisplay::ItemCountDisplay(const ui::ComponentsMap& components)
    : lblForMaterials(as<ui::IHaveText>(components.get("lblForMaterials"))),
      lblForGems(as<ui::IHaveText>(components.get("lblForGems"))),
      scForMaterials(as<ui::IBaseControl>(components.get("scForMaterials"))),
      scForGems(as<ui::IBaseControl>(components.get("scForGems"))) {}

// An amount of 5 with 2 for gems shows 3 and 2; when excluded from capacity, it shows 0 and 5. The
// gems never exceed the amount.
void ItemCountDisplay::update(double amount, double amountForGems, bool excludeFromCapacity) {
    const double forMaterials = excludeFromCapacity ? 0 : amount - amountForGems;
    const double forGems = excludeFromCapacity ? amount : std::min(amount, amountForGems);
    if (lblForMaterials) {
        lblForMaterials->setText(numberToPlainText(forMaterials));
    }
    if (lblForGems) {
        lblForGems->setText(numberToPlainText(forGems));
    }
    // With a materials group 40 wide, x becomes -(40 + 8) = -48; alone, the gems stand at 0.
    if (scForGems) {
        // The gems' group stands left of the materials' one when both show.
        scForGems->setX(forMaterials > 0 && scForMaterials ? -(scForMaterials->width() + GAP) : 0);
        scForGems->setVisible(forGems > 0);
    }
    if (scForMaterials) {
        scForMaterials->setVisible(forMaterials > 0);
    }
}

// Relative, so repeated calls add up. Without the gems' group or its parent, nothing moves.
void ItemCountDisplay::moveY(double by) {
    const auto group = scForGems ? as<ui::IBaseControl>(scForGems->parent()) : nullptr;
    if (group) {
        group->setY(group->y() + by);
    }
}

} // namespace duzeva::game
