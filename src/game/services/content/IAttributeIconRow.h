#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IHaveSkin;
}

namespace duzeva::game {

/// An attribute row, as far as the resources context fills it: its icon.
class IAttributeIconRow : public virtual Object {
public:
    virtual Ref<ui::IHaveSkin> iconSkin() const = 0;
    /// Tells the row that its icon is a content picture, which it has to release through the resources context.
    virtual void clearContentResource() = 0;
};

} // namespace duzeva::game
