#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Reserves room in a view, as a translucent red box.
class PlaceholderControl : public GroupUIControl {
public:
    explicit PlaceholderControl(UIFactory* factory);
};

} // namespace duzeva::ui
