#pragma once

#include "ui/touch/TouchInput.h"

namespace duzeva::platform {

/// Polls the host's fingers in each of the engine's updates.
class HostTouchInteraction final : public ui::ITouchInteraction {
public:
    HostTouchInteraction();

private:
    void update();
    void updateTouchInput();
    Ref<ui::TouchInput> getTouch(int touchId) const;

    ui::TouchList _touches;
    Ref<core::Pool> _touchPool = make<core::Pool>();
};

} // namespace duzeva::platform
