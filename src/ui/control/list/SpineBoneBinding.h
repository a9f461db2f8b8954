#pragma once

#include "ui/base/IBaseControl.h"

namespace duzeva::ui {

/// Makes a control follow a bone while a skeletal animation plays.
class SpineBoneBinding final : public virtual Object {
public:
    static void describe(ClassBuilder<SpineBoneBinding>& c);

    Ref<IBaseControl> binding;
    /// Also names the slot whose colour an image takes over.
    std::string bone;
};

} // namespace duzeva::ui
