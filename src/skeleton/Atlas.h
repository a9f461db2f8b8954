#pragma once

#include "runtime/Object.h"

#include <string_view>
#include <vector>

namespace duzeva::skeleton {

/// One picture of an atlas.
struct AtlasPage final : public virtual Object {
    int width = 0;
    int height = 0;
    /// Whatever the texture loader chose to draw it with.
    Ref<Object> rendererObject;
};

/// A named part of a page. Its sizes are those of the upright picture, also when it is stored rotated.
struct AtlasRegion {
    Ref<AtlasPage> page;
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// From the stored corner to the corner that the picture had before it was trimmed.
    int offsetX = 0;
    int offsetY = 0;
    int untrimmedWidth = 0;
    int untrimmedHeight = 0;
    /// Stored a quarter turn anticlockwise.
    bool rotated = false;
    Ref<Object> rendererObject;
};

/// Gives the pages and regions of an atlas their renderer objects while it is read.
class ITextureLoader : public virtual Object {
public:
    virtual void loadPage(AtlasPage& page, const std::string& path) = 0;
    virtual void loadRegion(AtlasRegion& region) = 0;
};

/// Says where the pictures of a skeleton lie. Its text format is in docs/skeletons.md.
class Atlas final : public virtual Object {
public:
    /// Throws `SkeletonError`, naming the line at fault.
    Atlas(std::string_view description, ITextureLoader& loader);

    /// Null when there is none.
    const AtlasRegion* findRegion(std::string_view name) const;

private:
    std::vector<AtlasRegion> _regions;
};

} // namespace duzeva::skeleton
