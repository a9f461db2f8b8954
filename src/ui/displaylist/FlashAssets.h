#pragma once

#include "runtime/Object.h"

namespace duzeva::display {
class BitmapFont;
class PixelData;
} // namespace duzeva::display

namespace duzeva::ui {

class UITextFormat;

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

/// What the labels and package loaders of the display-list backend ask of their framework: the fonts, and the
/// pictures that it keeps for a package.
class IFlashAssets : public virtual Object {
public:
    /// The package's picture that quads are made of. Without one, the framework makes its own.
    virtual void setSingleWhitePixel(display::PixelData* pixel) = 0;
    /// Bitmap data that is disposed with the framework.
    virtual void ownBitmapData(display::PixelData* data) = 0;

    /// The glyphs lie in `page` where the description puts them. Throws for a malformed description.
    virtual void addBitmapFont(const std::string& name, display::PixelData* page, std::string_view description) = 0;
    /// The font that suits the format best, outlined if asked; null when the face and the default face have none.
    virtual Ref<FlashFont> pickFont(const UITextFormat& format, bool needsOutline) const = 0;
};

} // namespace duzeva::ui
