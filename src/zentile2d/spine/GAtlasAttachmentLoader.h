#pragma once

#include "skeleton/Atlas.h"
#include "skeleton/Attachment.h"

namespace duzeva::zentile {

/// Makes a skeleton's attachments on the textures of an atlas. A path that the atlas lacks is a `SkeletonError`.
class GAtlasAttachmentLoader final : public skeleton::IAttachmentLoader {
public:
    explicit GAtlasAttachmentLoader(skeleton::Atlas* atlas) : z2d_atlas(atlas) {}

    Ref<skeleton::RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) override;
    Ref<skeleton::MeshAttachment> newMeshAttachment(const std::string& name, const std::string& path) override;

private:
    const skeleton::AtlasRegion& regionAt(const std::string& path) const;

    Ref<skeleton::Atlas> z2d_atlas;
};

} // namespace duzeva::zentile
