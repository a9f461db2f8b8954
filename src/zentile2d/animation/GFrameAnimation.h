#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <vector>

namespace duzeva::zentile {

class GTexture;

/// Steps through a list of textures at a fixed rate. The `GSprite` that holds it advances and draws it.
class GFrameAnimation : public IGPrototypable {
public:
    static void describe(ClassBuilder<GFrameAnimation>& c);

    /// Goes to the first frame, without changing whether the animation plays.
    void setFrameTextures(std::vector<Ref<GTexture>> textures);
    int frameCount() const { return static_cast<int>(z2d_frameTextures.size()); }
    int currentFrame() const { return z2d_currentFrame; }
    /// The frame wraps around at the end. A negative one shows nothing, and so does any frame of an empty list; without
    /// a list, nothing changes.
    void gotoFrame(int frame);

    /// Lets milliseconds pass, which may be several frames.
    void advance(double deltaTime);
    bool isPlaying() const { return z2d_playing; }
    /// For good.
    void stop() { z2d_playing = false; }

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    /// Frames whose texture is not registered are left out.
    void bindPrototype(GPrototype* prototype) override;

    double timeDilation = 1;
    /// Wraps around at the end, instead of stopping there.
    bool repeatable = true;
    bool reversed = false;
    /// The milliseconds that one frame lasts.
    double z2d_speed = 1000.0 / 30;
    Ref<GTexture> currentFrameTexture;

private:
    void step(int frames);

    std::vector<Ref<GTexture>> z2d_frameTextures;
    /// Whether there is a list at all, which may be empty.
    bool z2d_hasFrameList = false;
    int z2d_currentFrame = -1;
    double z2d_accumulatedTime = 0;
    bool z2d_playing = true;
};

} // namespace duzeva::zentile
