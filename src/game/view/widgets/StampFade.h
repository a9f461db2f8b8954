#pragma once

#include "runtime/Callback.h"

namespace duzeva::ui {
class IBaseControl;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GTweenStep;
} // namespace duzeva::zentile

namespace duzeva::game {

/// The stamp a tile or a preview shows after a purchase: it appears at full strength and fades out, then hides.
/// Playing it again restarts the fade. A missing stamp control is ignored.
class StampFade final : public virtual Object {
public:
    static constexpr double FADE_S = 0.6;

    explicit StampFade(ui::IBaseControl* stamp);

    void play();
    /// Stops a running fade and hides the stamp.
    void cancel();
    bool isShown() const;

private:
    void onComplete();

    Ref<ui::IBaseControl> _stamp;
    Ref<zentile::GTweenStep> _tween;
};

} // namespace duzeva::game
