#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IBaseControl;
} // namespace duzeva::ui

namespace duzeva::game {

/// The layer into which a controller context puts the views that it shows.
class IUIContextContainer : public virtual Object {
public:
    /// Puts the view on top of the others, also when it is in the layer already.
    virtual Ref<ui::IBaseControl> add(ui::IBaseControl* child) = 0;
    /// Leaves a view that is not in the layer alone.
    virtual Ref<ui::IBaseControl> remove(ui::IBaseControl* child) = 0;
};

} // namespace duzeva::game
