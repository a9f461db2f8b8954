/*
 * Adds frame animation and a guard for render targets to the textured quad, which does the
 * drawing. `render` picks the current frame first, while `keepsItsDraws` and `plainQuad` tell when
 * neither addition is in play.
 */
#include "zentile2d/components/renderable/GSprite.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/animation/GFrameAnimation.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

void GSprite::describe(ClassBuilder<GSprite>& c) {
    c.base<GTexturedQuad>()
        .path("com.zentile2d.components.renderable.GSprite")
        .property(
            "frameAnimation", [](GSprite& sprite) { return sprite.frameAnimation.value(); },
            [](GSprite& sprite, Ref<GFrameAnimation> animation) { sprite.frameAnimation = std::move(animation); });
}

void GSprite::render(GCamera* camera, bool useMatrix) {
    if (frameAnimation) {
        frameAnimation->advance(Zentile2D::getInstance()->getCurrentFrameDeltaTime());
        // Overwrites a texture set by hand. It comes before the check below, so that a frame is
        // tested as well.
        texture = frameAnimation->currentFrameTexture;
    }
    if (texture && texture->getSourceType() == GTextureSourceType::RENDER_TARGET &&
        !texture->z2d_initializedRenderTarget) {
        return;
    }
    GTexturedQuad::render(camera, useMatrix);
}

bool GSprite::keepsItsDraws() const {
    return !frameAnimation && !(texture && texture->getSourceType() == GTextureSourceType::RENDER_TARGET);
}

// Has to stay in step with `render`: a new special case there must also make `keepsItsDraws`
// false, or callers would draw the quad without it.
GTexturedQuad* GSprite::plainQuad() {
    return keepsItsDraws() ? this : nullptr;
}

Ref<GPrototype> GSprite::getPrototype(GPrototype* prototype) {
    return GTexturedQuad::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GSprite"));
}

void GSprite::bindPrototype(GPrototype* prototype) {
    GTexturedQuad::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GSprite");
}

} // namespace duzeva::zentile
