#pragma once

#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureAtlas.h"

namespace duzeva::zentile {

/// Makes textures and atlases, and finds them by id in `GTextureRegistry`. An id that is empty or taken is an error.
class GTextureManager {
public:
    static constexpr const char* DEFAULT_FORMAT = "bgra";

    /// Forgets all textures and atlases without disposing them.
    static void init(IGContext* context);

    /// Null when there is none.
    static Ref<GTexture> getTexture(const std::string& id);
    static Ref<GTextureAtlas> getTextureAtlas(const std::string& id);

    /// The source is a `host::Texture` that is no render target, or a `GImageAsset` that holds one.
    static Ref<GTexture> createTexture(const std::string& id, Object* source, double scaleFactor = 1,
                                       bool repeatable = false, const std::string& format = DEFAULT_FORMAT);

    /// A render target of the rectangle's size.
    static Ref<GTexture> createTexture(const std::string& id, const GRectangle& source, double scaleFactor = 1,
                                       bool repeatable = false, const std::string& format = DEFAULT_FORMAT);

    static Ref<GTexture> createRenderTexture(const std::string& id, int width, int height, double scaleFactor = 1);

    /// With the prefix, the id is the parent's, "_" and `id`. A frame moves the pivot to where it was before trimming.
    static Ref<GTexture> createSubTexture(const std::string& id, GTexture* parent, const GRectangle& region,
                                          const std::optional<GRectangle>& frame = {}, bool prefixParentId = true);

    /// An atlas under the texture's id. See `GTextureAtlas::addSubTexturesFromXml`.
    static Ref<GTextureAtlas> createTextureAtlas(GTexture* texture, const Xml& xml, bool prefixParentId = true);

    static void addTextureAtlas(GTextureAtlas* atlas);
    static void removeTextureAtlas(GTextureAtlas* atlas);

    static GTextureFilteringType defaultFilteringType;
    /// The application's wish; the host always uploads at once.
    static bool useAsyncUpload;
};

} // namespace duzeva::zentile
