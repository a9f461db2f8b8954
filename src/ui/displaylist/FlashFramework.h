#pragma once

#include "ui/base/UIFramework.h"

#include <map>

namespace duzeva::display {
class BitmapFont;
class DisplayGroup;
class DisplayStage;
class PixelData;
} // namespace duzeva::display

namespace duzeva::ui {

/// One size of one face of the display-list backend, with or without an outline.
class FlashFont final : public virtual Object {
public:
    /// A name such as "Arial-2" says that the glyphs have an outline of 2 pixels.
    FlashFont(display::BitmapFont* font, const std::string& name);

    const Ref<display::BitmapFont>& font() const { return _font; }
    const std::string& face() const;
    int size() const;
    bool hasOutline() const { return _outlineSize > 0; }

private:
    Ref<display::BitmapFont> _font;
    int _outlineSize;
};

/// The UI framework on the display list: the controls of one package are display objects under one root group, which
/// carries the device scale, on the process's display stage. It runs on the 2D engine's frames, pointer and resizes,
/// and has no camera.
class FlashFramework final : public UIFramework {
public:
    using Fonts = std::vector<Ref<FlashFont>>;

    FlashFramework();

    /// The process's one stage, made by the first call, which adds it to the frame loop after the engine's component
    /// and has the engine offer it the pointer before anything else. After a new start of the engine, the next call
    /// finds it empty and adds it again, to the frame loop of that moment.
    static Ref<display::DisplayStage> stage();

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
    /// The package's picture that quads are made of. Without one, the framework makes its own.
    void setSingleWhitePixel(display::PixelData* pixel);
    /// Bitmap data that is disposed with the framework.
    void ownBitmapData(display::PixelData* data);

    // Fonts

    /// The glyphs lie in `page` where the description puts them. Throws for a malformed description.
    void addBitmapFont(const std::string& name, display::PixelData* page, std::string_view description);
    /// The font that suits the format best, outlined if asked; null when the face and the default face have none.
    Ref<FlashFont> pickFont(const UITextFormat& format, bool needsOutline) const;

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
