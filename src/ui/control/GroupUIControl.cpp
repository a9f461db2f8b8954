/*
 * Implements a composite control by handing nearly every property to one backend group, the
 * container, which is created together with the control and kept for its whole life. The control
 * holds little state of its own here beyond the factory and the background control. Subclasses add
 * their parts to the container and override the size, tint or skin methods where the container
 * alone is not enough.
 */
#include "ui/control/GroupUIControl.h"

#include "display/DisplayNode.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/layout/UILayout.h"
#include "ui/view/UIFactory.h"
#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::ui {

GroupUIControl::GroupUIControl(UIFactory* factory)
    : UIControl(factory->framework()), _factory(factory), _container(_framework->createGroup()) {
    // The container's native object doubles as this control's, so whatever works on the native
    // part reaches the whole group.
    _nativePart = _container->nativePart();
    // The container draws for this control, which is what a look at the screen should find there.
    if (const auto element = as<zentile::GUIElement>(_nativePart)) {
        element->owner = this;
    } else if (const auto node = as<display::DisplayNode>(_nativePart)) {
        node->owner = this;
    }
}

// Defined here, where UIFactory and UIGroup are complete types; the header only declares their
// names.
GroupUIControl::~GroupUIControl() = default;

void GroupUIControl::describe(ClassBuilder<GroupUIControl>& c) {
    c.base<UIControl>()
        .property("skin", &GroupUIControl::skin, &GroupUIControl::setSkin)
        .property("complexSkin", &GroupUIControl::complexSkin, &GroupUIControl::setComplexSkin)
        .property("layout", &GroupUIControl::layout, &GroupUIControl::setLayout)
        .readOnly("factory", &GroupUIControl::factory)
        .readOnly("container", &GroupUIControl::container)
        .readOnly("framework", &GroupUIControl::framework)
        .readOnly("childrenStartIndex", &GroupUIControl::childrenStartIndex);
}

Ref<UITexture> GroupUIControl::skin() const {
    return _container->skin();
}

void GroupUIControl::setSkin(UITexture* skin) {
    _container->setSkin(skin);
}

void GroupUIControl::setComplexSkin(IBaseControl* skin) {
    if (skin == _complexSkin) {
        return;
    }
    // The old background may have left the container in the meantime, so it is removed only if it
    // is still found among the children.
    if (_complexSkin && _container->getChildIndex(_complexSkin) >= 0) {
        _container->removeChild(_complexSkin);
    }
    _complexSkin = skin;
    if (skin) {
        // Slot 0 puts the background beneath all other children. Subclass content moves up by one,
        // which childrenStartIndex accounts for; an index into the container that was taken
        // earlier no longer fits.
        _container->addChildAt(skin, 0);
    }
}

Ref<UILayout> GroupUIControl::layout() const {
    return _container->layout();
}

void GroupUIControl::setLayout(UILayout* layout) {
    _container->setLayout(layout);
}

bool GroupUIControl::visible() const {
    return _container->visible();
}

void GroupUIControl::setVisible(bool visible) {
    _container->setVisible(visible);
    // The container is changed first, so a listener that reads visible() in response already gets
    // the new value.
    notifyVisibilityChanged();
}

int GroupUIControl::color() const {
    return _container->color();
}

void GroupUIControl::setColor(int color) {
    _container->setColor(color);
}

double GroupUIControl::alpha() const {
    return _container->alpha();
}

void GroupUIControl::setAlpha(double alpha) {
    _container->setAlpha(alpha);
}

Ref<FilterList> GroupUIControl::filters() const {
    return _container->filters();
}

void GroupUIControl::setFilters(FilterList* filters) {
    _container->setFilters(filters);
}

double GroupUIControl::scaleX() const {
    return _container->scaleX();
}

void GroupUIControl::setScaleX(double scale) {
    _container->setScaleX(scale);
}

double GroupUIControl::scaleY() const {
    return _container->scaleY();
}

void GroupUIControl::setScaleY(double scale) {
    _container->setScaleY(scale);
}

void GroupUIControl::setUpScaleX(UIFloat* scale) {
    _container->setUpScaleX(scale);
}

void GroupUIControl::setUpScaleY(UIFloat* scale) {
    _container->setUpScaleY(scale);
}

void GroupUIControl::setParent(ICanHaveChildren* parent) {
    // The control and its container are given the same parent, so the two must change together.
    UIControl::setParent(parent);
    _container->setParent(parent);
}

zentile::GPoint GroupUIControl::localToGlobal(zentile::GPoint local) const {
    return _container->localToGlobal(local);
}

void GroupUIControl::setNativeX(double x) {
    _container->setX(x);
}

void GroupUIControl::setNativeY(double y) {
    _container->setY(y);
}

// BoundsImage, ModelRenderer and MultiTextureImage call this and then refit their own content.
// NestedView replaces it and sizes its hosted root instead.
void GroupUIControl::setNativeWidth(double width) {
    _container->setWidth(width);
}

void GroupUIControl::setNativeHeight(double height) {
    _container->setHeight(height);
}

void GroupUIControl::setNativeColor(int color) {
    _container->setColor(color);
}

void GroupUIControl::copyCommonPropertiesTo(IBaseControl* copy) const {
    // Values are read through the virtual getters, so a subclass that keeps its own alpha or
    // filters passes those on. Position, size, tint, layout and both kinds of skin are not copied;
    // a clone method has to add what it needs.
    copy->setAlpha(alpha());
    copy->setEnabled(enabled());
    copy->setFilters(filters());
    copy->setLayoutData(layoutData());
    copy->setScaleX(scaleX());
    copy->setScaleY(scaleY());
    copyTooltipTo(*copy);
    copy->setVisible(visible());
}

void GroupUIControl::dispose() {
    // The children go first, while the control itself is still intact.
    _container->dispose();
    UIControl::dispose();
}

} // namespace duzeva::ui
