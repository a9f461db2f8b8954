#pragma once

#include "core/time/IdTimer.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class IBaseControl;
class IHaveSkin;
class UIFactory;
class UITween;
} // namespace duzeva::ui

namespace duzeva::game {

class AnimationLocationCollection;

/// Makes a star sparkle over a package picture of the gem store: after a random wait, the star fades in and out at
/// one of the places that the picture's animation locations give, and then again, for as long as it runs.
class GemStarAnimationController final : public Object {
public:
    static constexpr const char* STAR_TEXTURE = "star-icon";
    /// The star's size at scale 1, in view units.
    static constexpr double STAR_SIZE = 40;
    static constexpr int FADE_MS = 400;

    /// `star` stands over `picture`, in the same container.
    GemStarAnimationController(ui::UIFactory* uiFactory, ui::IHaveSkin* star, ui::IBaseControl* picture);

    /// Starts the sparkles of a picture; one without animation locations has none.
    void start(const std::optional<std::string>& imageId);
    void stop();

private:
    void scheduleNext();
    void sparkle();
    void fadeOut();
    void onFadedOut();

    Ref<ui::UIFactory> _uiFactory;
    Ref<ui::IHaveSkin> _star;
    Ref<ui::IBaseControl> _picture;
    Ref<AnimationLocationCollection> _collection;
    /// Made at the first sparkle, and kept for the others.
    Ref<ui::UITween> _tween;
    /// Waits for the next sparkle; one timer, started again for each, as the sparkles go on while the store stands.
    Ref<core::IdTimer> _next;
};

} // namespace duzeva::game
