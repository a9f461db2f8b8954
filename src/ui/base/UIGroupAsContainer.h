#pragma once

#include "ui/base/ControlInterfaces.h"

namespace duzeva::ui {

class UIGroup;

/// A group as the container of its children, or null for null. It is defined with `UIGroup`, so that the files of
/// `UIControl`, which groups derive from, need not know groups whole to put a control into one.
Ref<ICanHaveChildren> asContainer(const Ref<UIGroup>& group);

} // namespace duzeva::ui
