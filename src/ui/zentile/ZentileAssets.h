#pragma once

#include "runtime/Object.h"
#include "ui/base/IBaseControl.h"
#include "zentile2d/geom/GPoint.h"

#include <map>

namespace duzeva::zentile {
class GTexture;
class GUIElement;
} // namespace duzeva::zentile

namespace duzeva::ui {

class UITextFormat;
class ZentileBitmapFont;

/// What the labels and package loaders of the scene-graph backend ask of their framework: the fonts, and the atlases
/// and pictures that it keeps for a package.
class IZentileAssets : public virtual Object {
public:
    using OrderedTextures = std::map<int, Ref<zentile::GTexture>>;

    /// Whether a package finishes loading only while the application is active.
    virtual bool loadsOnlyWhileActive() const = 0;

    virtual void setSingleWhitePixel(zentile::GTexture* texture) = 0;
    /// The atlas is disposed with the framework. It rests while no frame draws it: see `Texture::mayRestWhileUndrawn`.
    virtual void registerAtlas(zentile::GTexture* atlas) = 0;
    /// The registered atlas that holds every picture of the package's views that is not kept apart in one of its own.
    virtual void setMainAtlas(zentile::GTexture* atlas) = 0;
    /// Atlases are drawn by rising number. The first one that is given a number keeps it.
    virtual void setOrderedTextures(const OrderedTextures& textures) = 0;

    /// `offset` is where the font's picture begins in the texture.
    virtual void addBitmapFont(const std::string& name, zentile::GTexture* texture, std::string_view description,
                               zentile::GPoint offset = {}) = 0;
    /// Gives the element the font that suits the format best, outlined if there are filters, and returns it. Without a
    /// format or a font, the element loses its skin.
    virtual Ref<ZentileBitmapFont> applyFontSkin(zentile::GUIElement* element, const UITextFormat* format,
                                                 const FilterList* filters, int color) const = 0;
};

} // namespace duzeva::ui
