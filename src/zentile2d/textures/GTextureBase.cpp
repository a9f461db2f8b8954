/*
 * Turns a texture's pixel region into its native size and its fractions of the host texture, and
 * counts the changes that draws and measurements watch for. invalidateRegion sets the size,
 * reports a resize and then refreshes the UVs, which also notes the change for draws.
 */
#include "zentile2d/textures/GTextureBase.h"

#include "runtime/Number.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"

#include <utility>

namespace duzeva::zentile {

int GTextureBase::z2d_instanceCount = 0;

void GTextureBase::describe(ClassBuilder<GTextureBase>& c) {
    c.path("com.zentile2d.textures.GTextureBase")
        .extension(GPrototypeInfo{.fromReference = findReferenced<GTextureBase>});
}

Ref<GTexture> GTextureBase::fromReference(const std::string& reference) {
    return reference.starts_with('@') ? GTextureManager::getTexture(reference.substr(1)) : nullptr;
}

// The default filtering is copied here, so changing the default later leaves existing textures as
// they are.
GTextureBase::GTextureBase(IGContext* context, std::string id, std::string format)
    : z2d_context(context),
      z2d_id(std::move(id)),
      z2d_contextId(++z2d_instanceCount),
      z2d_format(std::move(format)),
      z2d_filteringType(GTextureManager::defaultFilteringType) {}

void GTextureBase::invalidateRegion() {
    const int oldWidth = std::exchange(z2d_nativeWidth, toInt(z2d_region.width));
    const int oldHeight = std::exchange(z2d_nativeHeight, toInt(z2d_region.height));
    noticeResize(oldWidth, oldHeight);
    invalidateUV();
}

void GTextureBase::noticeResize(int oldWidth, int oldHeight) const {
    // Going from 0 by 0 to 64 by 64 is a first size and does not count; going from 64 by 64 to 64
    // by 32 does.
    const bool hadSize = oldWidth != 0 || oldHeight != 0;
    if (hadSize && (oldWidth != z2d_nativeWidth || oldHeight != z2d_nativeHeight)) {
        ++z2d_resizeCount;
    }
}

void GTextureBase::invalidateUV() {
    // The host size must be set before this divides by it. In a host texture 256 wide, a region at
    // x = 64 with width 32 gives u = 0.25 and a scale of 0.125.
    z2d_u = z2d_region.x / z2d_gpuWidth;
    z2d_v = z2d_region.y / z2d_gpuHeight;
    z2d_uScale = z2d_region.width / z2d_gpuWidth;
    z2d_vScale = z2d_region.height / z2d_gpuHeight;
    noteDrawnFieldsChanged();
}

Ref<GPrototype> GTextureBase::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GTextureBase");
}

void GTextureBase::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GTextureBase");
}

std::string GTextureBase::toReference() const {
    return "@" + z2d_id;
}

} // namespace duzeva::zentile
