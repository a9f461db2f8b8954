#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class ComponentsMap;
class IBaseControl;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// Shows how many stored copies of an item were paid with materials and how many with gems, over the controls
/// `lblForMaterials`, `lblForGems`, `scForMaterials` and `scForGems` of a view. A count of none hides its group.
class ItemCountDisplay final : public virtual Object {
public:
    /// The room between the two groups.
    static constexpr double GAP = 8;

    explicit ItemCountDisplay(const ui::ComponentsMap& components);

    /// An item that does not count against the storage's capacity is shown as paid with gems alone.
    void update(double amount, double amountForGems, bool excludeFromCapacity);
    /// Moves the group that holds both counts down by `by`, or up when it is negative.
    void moveY(double by);

private:
    Ref<ui::IHaveText> lblForMaterials;
    Ref<ui::IHaveText> lblForGems;
    Ref<ui::IBaseControl> scForMaterials;
    Ref<ui::IBaseControl> scForGems;
};

} // namespace duzeva::game
