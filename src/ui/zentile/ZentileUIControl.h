#pragma once

#include "ui/base/UIControl.h"
#include "ui/base/UIGroup.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/skin/GUITextureSkin.h"

namespace duzeva::ui {

/// The element that draws a control of this backend. Throws `CastException` for any other control.
Ref<zentile::GUIElement> elementOf(const IBaseControl* control);

/// Sets the red, green and blue factors of an element or a skin from 0xRRGGBB.
void tint(auto& target, int color) {
    target.red = ((color >> 16) & 0xFF) / 255.0;
    target.green = ((color >> 8) & 0xFF) / 255.0;
    target.blue = (color & 0xFF) / 255.0;
    target.noteDrawChange();
}

/// While one stands, each picture that a control is given to show is to be drawn soon (`host::Texture::decodeSoon`):
/// around the building of a view that shows as soon as it is built, as the station's interface at the end of the load.
/// A view built to wait, as the login's behind a stored login, leaves its pictures alone.
class DecodeShownSoon {
public:
    DecodeShownSoon() { ++_standing; }
    ~DecodeShownSoon() { --_standing; }
    DecodeShownSoon(const DecodeShownSoon&) = delete;
    DecodeShownSoon& operator=(const DecodeShownSoon&) = delete;

    static bool isStanding() { return _standing > 0; }

private:
    static inline int _standing = 0;
};

/// What the backend's leaf controls and its group share: each is drawn by one element of the engine.
template <class Base>
class ElementControl : public Base {
public:
    explicit ElementControl(UIFramework* framework);

    const Ref<zentile::GUIElement>& element() const { return _element; }

    bool visible() const override { return _element->visible(); }
    /// No layout hears of this.
    void setVisible(bool visible) override { _element->setVisible(visible); }
    bool batchBreak() const override { return _element->flushBatch; }
    void setBatchBreak(bool batchBreak) override { _element->setFlushBatch(batchBreak); }
    /// Only the first engine filter of the list is drawn.
    void setFilters(FilterList* filters) override;
    /// As of the engine's last layout pass.
    zentile::GPoint localToGlobal(zentile::GPoint local) const override;

    void setNativeX(double x) override { _element->setAnchorX(x); }
    void setNativeY(double y) override { _element->setAnchorY(y); }
    void setNativeRotation(double) override {}
    void setNativeColor(int color) override { tint(*_element, color); }
    void setNativeAlpha(double alpha) override { _element->setAlpha(alpha); }

    void dispose() override;

protected:
    /// Null when the element has no skin, or one of another kind.
    Ref<zentile::GUITextureSkin> textureSkin() const { return as<zentile::GUITextureSkin>(_element->skin()); }
    /// Gives the element a clone of the texture's skin, or no skin for null; while a `DecodeShownSoon` stands, tells
    /// the device that its picture is to be drawn soon.
    void showTexture(UITexture* texture);
    /// Makes the texture skin cover `size` along an axis on which the texture is `natural` long: by growing the element
    /// where the skin can fill it, and else by scaling the skin. Tells whether the element grew.
    bool fitWidth(double size, double natural);
    bool fitHeight(double size, double natural);

    const Ref<zentile::GUIElement> _element;

private:
    void updateFilter();

    Ref<zentile::GFilter> _activeFilter;
};

extern template class ElementControl<UIControl>;
extern template class ElementControl<UIGroup>;

/// The base of the backend's controls that have no children.
class ZentileUIControl : public ElementControl<UIControl> {
public:
    using ElementControl::ElementControl;

    void setNativeWidth(double width) override { _nativeWidth = width; }
    void setNativeHeight(double height) override { _nativeHeight = height; }

protected:
    double _nativeWidth = 0;
    double _nativeHeight = 0;
};

} // namespace duzeva::ui
