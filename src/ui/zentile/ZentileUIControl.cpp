/*
 * Joins a control to the engine element that draws it, for both leaf controls and groups. Pictures
 * arrive through `showTexture` as a skin on the element, and the chosen filter is kept in the
 * control and put on each new texture skin.
 */
#include "ui/zentile/ZentileUIControl.h"

#include "host/Texture.h"
#include "ui/zentile/ZentileFramework.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::ui {

Ref<zentile::GUIElement> elementOf(const IBaseControl* control) {
    return cast<zentile::GUIElement>(Ref(control)->nativePart());
}

template <class Base>
ElementControl<Base>::ElementControl(UIFramework* framework) : Base(framework), _element(make<zentile::GUIElement>()) {
    this->_nativePart = _element;
    _element->owner = this;
    // The element itself takes no mouse input but lets its children have it; a control that wants
    // clicks turns this on, as the text input does.
    _element->mouseEnabled = false;
    _element->mouseChildren = true;
    _element->useWorldColor = ZentileFramework::USE_WORLD_COLOR;
}

template <class Base>
void ElementControl<Base>::setFilters(FilterList* filters) {
    // Compares the list's identity, not its contents: a filter added to the same list later is not
    // picked up by setting it again.
    if (filters == this->_filters) {
        return;
    }
    this->_filters = filters;
    _activeFilter = nullptr;
    for (std::size_t i = 0; filters && i < filters->size() && !_activeFilter; ++i) {
        _activeFilter = as<zentile::GFilter>(filters->at(i));
    }
    updateFilter();
}

template <class Base>
zentile::GPoint ElementControl<Base>::localToGlobal(zentile::GPoint local) const {
    return {_element->z2d_worldLeft + local.x, _element->z2d_worldTop + local.y};
}

template <class Base>
void ElementControl<Base>::dispose() {
    _element->dispose();
    Base::dispose();
}

template <class Base>
void ElementControl<Base>::showTexture(UITexture* texture) {
    const Ref<ZentileUITexture> shown = cast<ZentileUITexture>(texture);
    _element->setSkin(shown ? shown->skin().get() : nullptr);
    // Its picture may then be decoded beside the frames before, rather than in the first frame that draws it.
    if (DecodeShownSoon::isStanding() && shown && shown->texture() && shown->texture()->z2d_nativeTexture) {
        shown->texture()->z2d_nativeTexture->decodeSoon();
    }
    // The filter sits on the skin, so a new skin needs it again.
    updateFilter();
}

template <class Base>
bool ElementControl<Base>::fitWidth(double size, double natural) {
    // Needs a texture skin. With a natural width of 100, a size of 150 gives scale 1 and preferred
    // width 150; a size of 50 gives scale 0.5 and preferred width 0. A skin with a pivot is scaled
    // to 1.5 instead of growing.
    const bool grows = size >= natural && !textureSkin()->usePivot;
    textureSkin()->setScaleX(grows ? 1 : size / natural);
    _element->setPreferredWidth(grows ? size : 0);
    return grows;
}

template <class Base>
bool ElementControl<Base>::fitHeight(double size, double natural) {
    const bool grows = size >= natural && !textureSkin()->usePivot;
    textureSkin()->setScaleY(grows ? 1 : size / natural);
    _element->setPreferredHeight(grows ? size : 0);
    return grows;
}

template <class Base>
void ElementControl<Base>::updateFilter() {
    if (const Ref skin = textureSkin()) {
        skin->filter = _activeFilter;
        skin->noteDrawChange();
    }
}

// The member templates are defined only here, so another base needs its own line here and an
// `extern` one in the header.
template class ElementControl<UIControl>;
template class ElementControl<UIGroup>;

} // namespace duzeva::ui
