/*
 * Creates region and mesh attachments for a skeleton from the regions of an atlas. Each region
 * must already carry a `GTexture` as its `rendererObject`, which `GAtlasTextureLoader` puts there,
 * so the atlas has to be loaded through it first.
 */
#include "zentile2d/spine/GAtlasAttachmentLoader.h"

#include "skeleton/SkeletonError.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

namespace {

template <class Kind>
Ref<Kind> makeAttachment(const std::string& name, const skeleton::AtlasRegion& region) {
    // Any other kind of object here makes the cast throw. The size comes from the texture and not
    // from the region's own numbers.
    const auto texture = cast<GTexture>(region.rendererObject);
    const auto attachment = make<Kind>(name);
    attachment->rendererObject = texture;
    attachment->regionWidth = texture->width();
    attachment->regionHeight = texture->height();
    return attachment;
}

} // namespace

Ref<skeleton::RegionAttachment> GAtlasAttachmentLoader::newRegionAttachment(const std::string& name,
                                                                            const std::string& path) {
    return makeAttachment<skeleton::RegionAttachment>(name, regionAt(path));
}

Ref<skeleton::MeshAttachment> GAtlasAttachmentLoader::newMeshAttachment(const std::string& name,
                                                                        const std::string& path) {
    const skeleton::AtlasRegion& region = regionAt(path);
    const auto mesh = makeAttachment<skeleton::MeshAttachment>(name, region);
    // Meshes also need to know whether their region is stored rotated.
    mesh->regionRotated = region.rotated;
    return mesh;
}

// The result points into the atlas, which this loader keeps alive through `z2d_atlas`.
const skeleton::AtlasRegion& GAtlasAttachmentLoader::regionAt(const std::string& path) const {
    const skeleton::AtlasRegion* region = z2d_atlas->findRegion(path);
    if (!region) {
        throw skeleton::SkeletonError("the atlas has no region \"" + path + "\"");
    }
    return *region;
}

} // namespace duzeva::zentile
