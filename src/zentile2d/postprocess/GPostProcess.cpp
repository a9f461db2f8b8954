/*
 * Draws a node into the first of a row of equally sized textures, then filters it from each
 * texture into the next. The last filter is applied while drawing into the given target or onto
 * the scene. `renderNode` resizes the textures when the area changes, and saves and restores the
 * render target around the passes. Filter and texture go by the same index: filter 0 reads texture
 * 0, or the caller's source in its place.
 */
#include "zentile2d/postprocess/GPostProcess.h"

#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/node/GNodeForPostProcess.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/utils/GRenderTargetStack.h"

#include <fmt/core.h>

namespace duzeva::zentile {

namespace {

constexpr double MAX_WIDTH = 4096;
// Only a placeholder: `updatePassTextures` sets the real size once there is an area to process.
constexpr int INITIAL_SIZE = 2;

/// Drawing the texture at a point then puts its top left corner there.
void pivotAtTopLeft(GTexture& texture) {
    // A texture of 200 by 100 gets the pivot (-100, -50). As it depends on the size, it has to be
    // set again after each resize.
    texture.setPivot(-texture.z2d_nativeWidth / 2.0, -texture.z2d_nativeHeight / 2.0);
}

} // namespace

// Numbers the instances and isn't lowered when one is destroyed, so that texture ids aren't
// reused.
int GPostProcess::z2d_count = 0;

void GPostProcess::describe(ClassBuilder<GPostProcess>& c) {
    c.path("com.zentile2d.postprocess.GPostProcess")
        .constructor<int, std::vector<Ref<GFilter>>>()
        .property("bounds", &GPostProcess::bounds);
}

GPostProcess::GPostProcess(int passes, std::vector<Ref<GFilter>> filters)
    : z2d_passFilters(std::move(filters)), z2d_id(std::to_string(z2d_count++)) {
    // At least one texture is needed: `updatePassTextures` reads the front one, and `renderNode`
    // subtracts 1 from their unsigned count.
    if (passes < 1) {
        GDebug::error("There are no passes.");
    }
    createPassTextures(passes);
}

void GPostProcess::createPassTextures(int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // The second texture of the first instance is "z2d_pp_0_1".
        const std::string id = fmt::format("z2d_pp_{}_{}", z2d_id, pass);
        const auto texture = GTextureManager::createRenderTexture(id, INITIAL_SIZE, INITIAL_SIZE);
        texture->z2d_filteringType = GTextureFilteringType::NEAREST;
        pivotAtTopLeft(*texture);
        z2d_passTextures.push_back(texture);
    }
}

void GPostProcess::updatePassTextures(const GRectangle& area) {
    const double width = toInt(area.width + z2d_leftMargin + z2d_rightMargin);
    const double height = toInt(area.height + z2d_topMargin + z2d_bottomMargin);
    const GTexture& first = *z2d_passTextures.front();
    // The textures are always resized together, so comparing the first is enough. An area of less
    // than one pixel keeps the old size.
    if (width < 1 || height < 1 || (first.width() == width && first.height() == height)) {
        return;
    }
    for (const auto& texture : z2d_passTextures) {
        texture->z2d_region = {0, 0, width, height};
        texture->invalidateRegion();
        pivotAtTopLeft(*texture);
        texture->invalidateNativeTexture(true);
        // Until now the UVs were fractions of the host texture that has just been replaced.
        texture->invalidateUV();
    }
}

void GPostProcess::renderNode(bool, bool, GCamera* camera, GNode* node, const std::optional<GRectangle>& area,
                              GTexture* source, GTexture* target) {
    // The argument takes precedence over `bounds`, and the node's own bounds on the stage are the
    // last resort.
    const std::optional<GRectangle>& fixedArea = area ? area : bounds;
    const GRectangle processed = fixedArea ? *fixedArea : boundsOnStage(*node);
    // Nothing is drawn in this case, neither the unprocessed node nor anything into `target`.
    if (processed.width > MAX_WIDTH) {
        return;
    }
    updatePassTextures(processed);
    const double left = processed.x - z2d_leftMargin;
    const double top = processed.y - z2d_topMargin;

    const Ref<IGContext> context = Zentile2D::getInstance()->getContext();
    // The passes below replace the render target. Any return added between here and the pop would
    // leave the stack unbalanced.
    GRenderTargetStack::pushRenderTarget(context->getRenderTarget(), context->getRenderTargetMatrix());
    GTexture* picture = source;
    if (!source) {
        picture = z2d_passTextures.front();
        // Moves the corner of the area, margins included, to the texture's origin. With an area at
        // x = 100 and a left margin of 5, `left` is 95 and the node's edge lands on pixel 5; the
        // final draw at 95 puts it back at 100.
        GMatrix3D transform;
        transform.prependTranslation(-left, -top, 0);
        context->setRenderTarget(picture, transform, true);
        renderAfresh(*node, camera);
    }

    const std::size_t lastPass = z2d_passTextures.size() - 1;
    // With three textures, pass 0 draws texture 0 into 1 and pass 1 draws 1 into 2, which leaves
    // texture 2 for the last pass. With one texture the loop doesn't run.
    for (std::size_t pass = 0; pass < lastPass; ++pass) {
        context->setRenderTarget(z2d_passTextures[pass + 1], {}, true);
        drawPass(context, pass, picture, 0, 0);
        picture = z2d_passTextures[pass + 1];
    }
    if (target) {
        context->setRenderTarget(target);
        drawPass(context, lastPass, picture, 0, 0);
    }

    GRenderTargetStack::popRenderTarget(context);
    // The node may have been rendered off screen above, so the camera is set again once no render
    // target is left.
    if (!context->getRenderTarget()) {
        context->setActiveCamera(camera);
    }
    // A `target` takes the place of the scene, whatever `renderOut` says. Without either, the last
    // filter isn't run, and the last texture holds its input.
    if (!target && renderOut) {
        drawPass(context, lastPass, picture, left, top);
    }
}

void GPostProcess::drawPass(IGContext* context, std::size_t pass, GTexture* source, double x, double y) const {
    // Filters beyond the number of textures are never reached.
    GFilter* const filter = pass < z2d_passFilters.size() ? z2d_passFilters[pass].get() : nullptr;
    context->draw(source, GBlendMode::NORMAL, x, y, 1, 1, 0, 1, 1, 1, 1, filter);
}

Ref<GPrototype> GPostProcess::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GPostProcess");
}

void GPostProcess::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GPostProcess");
}

} // namespace duzeva::zentile
