/*
 * Lets skeletons draw with the textures of a UI package, by using the attachment's or page's path
 * as the texture id. The attachment loader serves skeletons directly, and the texture loader fills
 * the pages of an atlas.
 */
#include "ui/zentile/FakeSpineAtlas.h"

#include "runtime/Number.h"
#include "ui/base/UITexture.h"
#include "ui/pkg/UIPackage.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::ui {

Ref<skeleton::RegionAttachment> FakeSpineAtlasAttachementLoader::newRegionAttachment(const std::string& name,
                                                                                     const std::string& path) {
    const Ref picture = _package->getTexture(path);
    // Null tells the caller that there is no attachment, so a missing picture costs one region
    // only.
    if (!picture) {
        return nullptr;
    }
    const Ref texture = cast<zentile::GTexture>(picture->source());
    const auto attachment = make<skeleton::RegionAttachment>(name);
    attachment->rendererObject = texture;
    attachment->regionWidth = texture->width();
    attachment->regionHeight = texture->height();
    return attachment;
}

void FakeSpineAtlasTextureLoader::loadPage(skeleton::AtlasPage& page, const std::string& path) {
    // The path has to name a texture of the package, and its source has to be a `GTexture`, as
    // this is used unchecked.
    const Ref texture = cast<zentile::GTexture>(_package->getTexture(path)->source());
    page.rendererObject = texture;
    page.width = toInt(texture->width());
    page.height = toInt(texture->height());
}

} // namespace duzeva::ui
