#pragma once

#include "host/Texture.h"
#include "zentile2d/textures/GTextureBase.h"

namespace duzeva::zentile {

/// A picture that the engine can draw: a host texture, a render target, or a region of another texture, which it
/// follows and is disposed with. `GTextureManager` makes them, and `GTextureRegistry` knows each by its id until it is
/// disposed.
class GTexture final : public GTextureBase {
public:
    static void describe(ClassBuilder<GTexture>& c);

    GTexture(IGContext* context, std::string id, GTextureSource source, std::string format);

    /// A texture over a region of `parent`, which it shares the host texture and format of. With the prefix, its id is
    /// the parent's, "_" and `id`. A frame moves the pivot to where it was before trimming.
    static Ref<GTexture> createSubTexture(const std::string& id, GTexture* parent, const GRectangle& region,
                                          const std::optional<GRectangle>& frame = {}, bool prefixParentId = true);

    const GTextureSource& setSource(const GTextureSource& source);

    /// Gives a render target a host texture of its native size, and applies the wrap mode and the filtering.
    void invalidateNativeTexture(bool reinitialize = false);

    /// The alpha, 0 to 255, at fractions of the whole host texture, with v downwards; both are clamped.
    /// 0 for a render target.
    int getAlphaAtUV(double u, double v) const;

    bool hasSameGPUTexture(const GTexture* other) const;

    /// Frees the host texture unless it is a parent's, and disposes all sub-textures. A second call does nothing.
    void dispose(bool disposeSource = false);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

private:
    void onConstructed() override;
    void useHostTexture(host::Texture* texture);
    void useRenderTargetSize(const GRectangle& size);
    void useParent(GTexture* parent);
    void leaveParent();
    void createRenderTarget();
    void parentInvalidated_handler(GTexture* parent);
    void parentDisposed_handler();
};

} // namespace duzeva::zentile
