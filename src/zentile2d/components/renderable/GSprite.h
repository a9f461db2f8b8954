#pragma once

#include "zentile2d/components/renderable/GTexturedQuad.h"

namespace duzeva::zentile {

class GFrameAnimation;

/// A textured quad that can play a frame animation. A node that has a sprite draws no other component. Final, so that
/// `plainQuad` can promise what `render` draws.
class GSprite final : public GTexturedQuad {
public:
    static void describe(ClassBuilder<GSprite>& c);

    /// Skips a render target that nothing has been drawn into yet.
    void render(GCamera* camera, bool useMatrix) override;
    /// An animation moves on as it is drawn, and a render target may not have been drawn into yet.
    bool keepsItsDraws() const override;
    /// Only without an animation and a render target does a sprite draw as a plain quad.
    GTexturedQuad* plainQuad() override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Advances, and replaces the texture, each time that the sprite is drawn.
    QuadRef<GFrameAnimation> frameAnimation{*this, nullptr};
};

} // namespace duzeva::zentile
