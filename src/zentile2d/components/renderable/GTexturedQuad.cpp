#include "zentile2d/components/renderable/GTexturedQuad.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/Zentile2DScene.h"
#include "zentile2d/components/renderable/PixelTest.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

void GTexturedQuad::describe(ClassBuilder<GTexturedQuad>& c) {
    c.base<GComponent>()
        .path("com.zentile2d.components.renderable.GTexturedQuad")
        .property(
            "blendMode", [](GTexturedQuad& quad) { return quad.blendMode.value(); },
            [](GTexturedQuad& quad, GBlendMode mode) { quad.blendMode = mode; })
        .property(
            "texture", [](GTexturedQuad& quad) { return quad.texture.value(); },
            [](GTexturedQuad& quad, Ref<GTexture> texture) { quad.texture = std::move(texture); })
        .flags(GPrototypeExtras::REFERENCE);
}

void noteQuadChange(const GTexturedQuad& quad) {
    if (GNode* const node = quad.node()) {
        node->noteDrawChange();
    }
}

void GTexturedQuad::render(GCamera*, bool useMatrix) {
    const Zentile2D& engine = *GNode::core();
    const GNode& at = *node();
    GKeptDraws::Draw draw{
        .quad = this, .texture = texture, .filter = filter, .blendMode = blendMode, .ignoreMatrix = ignoreMatrix};
    if (!texture) {
        draw.kind = GKeptDraws::Kind::Nothing;
    } else if (useMatrix && !ignoreMatrix) {
        const GMatrix& m = engine.z2d_renderMatrix;
        draw.kind = GKeptDraws::Kind::Matrix;
        draw.values = {
            m.a, m.b, m.c, m.d, m.tx, m.ty, at.z2d_worldRed, at.z2d_worldGreen, at.z2d_worldBlue, at.z2d_worldAlpha};
    } else {
        draw.values = {at.z2d_worldX,   at.z2d_worldY,     at.z2d_worldScaleX, at.z2d_worldScaleY, at.z2d_worldRotation,
                       at.z2d_worldRed, at.z2d_worldGreen, at.z2d_worldBlue,   at.z2d_worldAlpha};
    }
    if (GKeptDraws* const kept = sceneKeptDraws(); kept && kept->isRecording()) {
        kept->record(draw);
    }
    draw.makeThrough(*engine.getContext());
}

bool drawsAsKept(const GKeptDraws::Draw& draw) {
    const GTexturedQuad& quad = *draw.quad;
    // Asked as a renderable, `keepsItsDraws` reads the virtual table's pointer that lies just before the quad's own
    // fields, not the component's at the start of the object, which is most often a line of its own.
    const IGRenderable& renderable = quad;
    return quad.texture.get() == draw.texture && quad.filter.get() == draw.filter && quad.blendMode == draw.blendMode &&
           quad.ignoreMatrix == draw.ignoreMatrix && renderable.keepsItsDraws();
}

std::uint64_t unstampedQuadChanges() {
    // A sprite of a render target does not keep its draws, and a texture becomes one without its quads knowing.
    return GTexture::z2d_sourceTypeChanges;
}

void askForKeptQuad(const GTexturedQuad* quad) {
    // The renderable's virtual table pointer, for `keepsItsDraws`, and the fields compared, which may lie on the next
    // line.
    __builtin_prefetch(static_cast<const IGRenderable*>(quad));
    __builtin_prefetch(&quad->ignoreMatrix);
}

void askForKeptTexture(const GTexture* texture) {
    // What the context reads of the texture once the draw is made again.
    if (texture) {
        texture->askForDrawnFields();
    }
}

std::optional<GRectangle> GTexturedQuad::getBounds() {
    if (!texture) {
        return GRectangle();
    }
    return GRectangle{-texture->width() / 2 - texture->pivotX(), -texture->height() / 2 - texture->pivotY(),
                      texture->width(), texture->height()};
}

bool GTexturedQuad::hitTest(double x, double y) {
    if (!texture) {
        return false;
    }
    const double u = (x + texture->pivotX()) / texture->width() + 0.5;
    const double v = (y + texture->pivotY()) / texture->height() + 0.5;
    const bool isInside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
    return isInside && (!mousePixelEnabled || isOpaqueAt(*texture, u, v, mousePixelTreshold));
}

void GTexturedQuad::captureMouseInput(GMouseInput* input) {
    input->captured = input->captured || hitTest(input->localX, input->localY);
}

Ref<GPrototype> GTexturedQuad::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GTexturedQuad"));
}

void GTexturedQuad::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GTexturedQuad");
}

} // namespace duzeva::zentile
