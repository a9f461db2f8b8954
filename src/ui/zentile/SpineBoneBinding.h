#pragma once

#include "ui/base/IBaseControl.h"

namespace duzeva::ui {

/// Ties a control to a bone of a skeletal animation, so that it moves and scales with that bone.
class SpineBoneBinding final : public virtual Object {
public:
    static void describe(ClassBuilder<SpineBoneBinding>& c) {
        c.property("bone", &SpineBoneBinding::bone).property("binding", &SpineBoneBinding::binding);
    }

    /// Also names the slot whose colour an image takes.
    std::string bone;
    Ref<IBaseControl> binding;
};

} // namespace duzeva::ui
