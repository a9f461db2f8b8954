#pragma once

#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

/// Draws a texture into its element: stretched, in nine slices whose corners keep their size, or as tiles.
class GUITextureSkin : public GUISkin {
public:
    static void describe(ClassBuilder<GUITextureSkin>& c);

    explicit GUITextureSkin(const std::string& id = {}, GTexture* texture = nullptr, bool autoSize = true,
                            GUITextureSkin* origin = nullptr);

    Ref<GTexture> getTexture() const override { return z2d_texture; }
    Ref<GFilter> getFilter() const override { return filter; }
    /// An origin's texture reaches its clones, but for those that were given another.
    void setTexture(GTexture* texture);
    void invalidateClones();

    /// The scaled texture is the element's minimum size.
    bool autoSize() const { return z2d_autoSize; }
    /// Of the minimum size, the corners and the tiles.
    double scaleX() const { return z2d_scaleX; }
    double scaleY() const { return z2d_scaleY; }
    /// Each marks the element for layout.
    void setAutoSize(bool value);
    void setScaleX(double value);
    void setScaleY(double value);

    double getMinWidth() override;
    double getMinHeight() override;
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    void elementModelChanged_handler(GUIElement* element) override;
    Ref<GUISkin> clone() override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;
    void bindPrototypeDefault(GPrototype* prototype);

    /// The cuts, in pixels from the texture's left and top. A negative right or bottom one counts from the far edge.
    int sliceLeft = 0;
    int sliceTop = 0;
    int sliceRight = 0;
    int sliceBottom = 0;
    /// In radians.
    double rotation = 0;
    /// Of a stretched texture, about its pivot.
    double renderScaleX = 1;
    double renderScaleY = 1;
    bool tiled = false;
    /// Tiles repeat only downwards, or only across, and stretch the other way.
    bool tiledHeight = false;
    bool tiledWidth = false;
    /// Displaces a whole texture by its pivot.
    bool usePivot = false;
    /// The element's model is the id of the texture.
    bool bindTextureToModel = false;
    Ref<GFilter> filter;

protected:
    bool renew(GUISkin& clone) override;

private:
    /// What a clone takes of its origin.
    void copySettingsTo(GUITextureSkin& copy) const;

    Ref<GTexture> z2d_texture;
    bool z2d_textureOverride = false;
    bool z2d_autoSize;
    double z2d_scaleX = 1;
    double z2d_scaleY = 1;
};

} // namespace duzeva::zentile
