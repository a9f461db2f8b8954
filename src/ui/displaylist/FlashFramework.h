#pragma once

#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashAssets.h"

#include <map>

namespace duzeva::display {
class BitmapFont;
class DisplayGroup;
class PixelData;
} // namespace duzeva::display

namespace duzeva::ui {

/// The UI framework on the display list: the controls of one package are display objects under one root group, which
/// carries the device scale, on the process's display stage. It runs on the 2D engine's frames, pointer and resizes,
/// and has no camera.
class FlashFramework final : public UIFramework, public IFlashAssets {
public:
    using Fonts = std::vector<Ref<FlashFont>>;

    FlashFramework();

    /// A `DisplayGroup`, whose scale becomes the device scale. Pointer input for it and its children comes on.
    void setRoot(Object* root) override;
    const Ref<display::DisplayGroup>& root() const { return _root; }
    /// Also takes the root off the stage.
    void dispose() override;

    /// At most at the end of the root's children.
    void addChildAt(IBaseControl* child, int index) override;
    /// Nothing for a control that is not on the root.
    void removeChild(IBaseControl* child) override;
    /// Whether the control's display object is the root itself.
    bool isRoot(IBaseControl* control) const override;
    /// Also appended to the root, when there is one.
    Ref<Group> initTooltipLayer() override;
    void stopInteraction() override;

    void onResize() override;
    void setPackageConfig(UIPackageConfig* config) override;
    void setDeviceScale(double scale) override;

    Ref<UIGroup> createGroup() override;
    Ref<Label> createLabel() override;
    Ref<Image> createImage() override;
    Ref<TextInput> createTextInput() override;
    Ref<UIHitZone> createInteraction(UIControl* target) override;
    Ref<UIPackageLoader> newPackageLoader() override;

    // Textures

    /// Of a host texture, bitmap data that owns it; of bitmap data or an engine texture, one that shares its picture.
    Ref<UITexture> textureFrom(Object* data) override;
    /// The white pixel, tinted.
    Ref<UITexture> quadFrom(int color, double alpha = 1) override;
    Ref<UITexture> scale3From(UITexture* texture, int firstRegion, int secondRegion, bool horizontal) override;
    Ref<UITexture> scale9From(UITexture* texture, const UIRectangle& slice) override;
    void setSingleWhitePixel(display::PixelData* pixel) override;
    void ownBitmapData(display::PixelData* data) override;

    // Fonts

    void addBitmapFont(const std::string& name, display::PixelData* page, std::string_view description) override;
    Ref<FlashFont> pickFont(const UITextFormat& format, bool needsOutline) const override;

    /// The face for formats whose own has no fonts.
    std::string defaultBitmapFont;

private:
    void applyDeviceScale();

    Ref<display::DisplayGroup> _root;
    std::vector<Ref<display::PixelData>> _ownBitmapData;
    Ref<display::PixelData> _singleWhitePixel;
    std::map<std::string, Fonts> _bitmapFonts;
};

} // namespace duzeva::ui
