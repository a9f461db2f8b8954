/*
 * Arranges an icon and a label in an inner group and sizes the button around them. Resizes of that
 * group or of the complex skin, and changes of skin or gap, lead to `measureButton`, which updates
 * each dimension that has not been fixed. Setting a width or height fixes that dimension, and from
 * then on the native size is passed down to the group instead. Pointer signals come from the hit
 * zone, or from the tween data while that is enabled.
 */
#include "ui/control/button/Button.h"

#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/TextProperties.h"
#include "ui/control/TweenData.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/UILayoutData.h"

namespace duzeva::ui {

Button::Button(UIFactory* factory) : InteractiveControl(factory), _iconLabelGroup(_framework->createGroup()) {
    const Ref centred = make<UILayoutData>();
    centred->setHorizontal(0);
    centred->setVertical(0);
    _iconLabelGroup->setLayoutData(centred);
    // The group must have a layout from the start, because `setGap` uses it without a test.
    updateLayout();
    _iconLabelGroup->onResized().add(bound(this, &Button::measureButton));
    _container->addChildAt(_iconLabelGroup, childrenStartIndex());
}

void Button::describe(ClassBuilder<Button>& c) {
    c.base<GroupUIControl>()
        .property("gap", &Button::gap, &Button::setGap)
        .property("orientation", &Button::orientation, &Button::setOrientation)
        .property("labelFirst", &Button::labelFirst, &Button::setLabelFirst)
        .property("iconControl", &Button::iconControl, &Button::setIconControl)
        .property("labelControl", &Button::labelControl, &Button::setLabelControl)
        .property("icon", &Button::icon, &Button::setIcon);
    describeText(c);
}

// Null when there is no tween data, when it is of another type or when it is switched off; in each
// case the callers fall back to the hit zone's signals.
Ref<TweenData> Button::activeTweenData() const {
    const Ref animations = as<TweenData>(tweenData());
    return animations && animations->enabled() ? animations : nullptr;
}

UISignal0& Button::onTriggered() {
    const Ref animations = activeTweenData();
    // The signal is picked anew on each call. A listener added before animations are attached and
    // removed afterwards can therefore address two different signals.
    return animations ? animations->getTriggeredFinished(_interaction->onTriggered()) : _interaction->onTriggered();
}

UISignal0& Button::onMouseDown() {
    const Ref animations = activeTweenData();
    return animations ? animations->getDownFinished(_interaction->onMouseDown()) : _interaction->onMouseDown();
}

UISignal0& Button::onMouseUp() {
    const Ref animations = activeTweenData();
    return animations ? animations->getUpFinished(_interaction->onMouseUp()) : _interaction->onMouseUp();
}

// Icon and caption

Ref<Label> Button::labelControl() {
    if (!_labelControl) {
        // Goes through the setter so that the new label takes its place beside an existing icon.
        setLabelControl(_framework->createLabel());
    }
    return _labelControl;
}

void Button::setLabelControl(Label* label) {
    if (label != _labelControl) {
        // The member already holds the new label while the old one is taken out, so a resize
        // caused by the removal never meets a disposed label in it.
        disposePart(std::exchange(_labelControl, label));
        // The label takes index 1 only if an icon exists and should come first; otherwise it takes
        // index 0.
        insertPart(label, !_labelFirst && _iconControl);
    }
}

Ref<Image> Button::iconControl() {
    if (!_iconControl) {
        setIconControl(_framework->createImage());
    }
    return _iconControl;
}

void Button::setIconControl(Image* image) {
    if (image != _iconControl) {
        disposePart(std::exchange(_iconControl, image));
        insertPart(image, _labelFirst && _labelControl);
    }
}

void Button::disposePart(IBaseControl* part) {
    if (!part) {
        return;
    }
    // Disposing alone would not make the layout close the gap.
    if (_iconLabelGroup->getChildIndex(part) >= 0) {
        _iconLabelGroup->removeChild(part);
    }
    part->dispose();
}

void Button::insertPart(IBaseControl* part, bool afterOther) {
    // A part that already has a parent stays there. The button still uses it, but does not lay it
    // out, which is why `disposePart` looks for it in the group before removing it.
    if (part && !part->parent()) {
        _iconLabelGroup->addChildAt(part, afterOther ? 1 : 0);
    }
}

// Asking for this value creates the label if there is none yet, although the method is const.
double Button::maxMeasuredWidth() const {
    // Only the backend's label knows the default.
    return const_cast<Button*>(this)->labelControl()->maxMeasuredWidth();
}

void Button::setGap(double gap) {
    if (std::exchange(_gap, gap) == gap) {
        return;
    }
    // The container may have no layout of its own, unlike the inner group.
    if (const Ref outerLayout = _container->layout()) {
        outerLayout->setGap(gap);
    }
    _iconLabelGroup->layout()->setGap(gap);
    measureButton();
}

void Button::setOrientation(const std::string& orientation) {
    if (_orientation != orientation) {
        _orientation = orientation;
        updateLayout();
    }
}

void Button::setLabelFirst(bool labelFirst) {
    // With fewer than two children there is nothing to swap; the stored flag places the missing
    // part when it is inserted.
    if (std::exchange(_labelFirst, labelFirst) == labelFirst || _iconLabelGroup->numChildren() != 2) {
        return;
    }
    const Ref first = _iconLabelGroup->getChildAt(0);
    // Swaps only if the wrong part is in front: for `labelFirst`, icon and label become label and
    // icon by moving the first child to the end.
    if (labelFirst ? sameObject(first, _iconControl) : sameObject(first, _labelControl)) {
        _iconLabelGroup->addChild(_iconLabelGroup->removeChildAt(0));
    }
}

void Button::updateLayout() {
    Ref<UILayout> layout;
    if (_orientation == HORIZONTAL) {
        layout = make<HorizontalLayout>(_framework);
    } else {
        layout = make<VerticalLayout>(_framework);
    }
    _iconLabelGroup->setLayout(layout);
    layout->setHorizontalWeight(0.5);
    layout->setVerticalWeight(0.5);
    // Each call makes a new layout object, so the stored gap has to be handed over again.
    layout->setGap(_gap);
}

// Size

void Button::measureButton() {
    const Ref texture = skin();
    const Ref background = complexSkin();
    // The largest candidate wins: a group 80 wide, a texture 120 wide and a background 100 wide
    // measure 120. Missing ones count as 0, and a fixed width leaves the measured one untouched.
    if (!_fixedWidth) {
        setMeasuredWidth(
            std::max({_iconLabelGroup->width(), texture ? texture->width() : 0, background ? background->width() : 0}));
    }
    if (!_fixedHeight) {
        setMeasuredHeight(std::max(
            {_iconLabelGroup->height(), texture ? texture->height() : 0, background ? background->height() : 0}));
    }
}

void Button::setSkin(UITexture* skin) {
    GroupUIControl::setSkin(skin);
    measureButton();
}

void Button::setComplexSkin(IBaseControl* skin) {
    // The outgoing background is released first; otherwise its later resizes would still measure
    // this button.
    if (complexSkin() && complexSkin() != skin) {
        complexSkin()->onResized().remove(bound(this, &Button::measureButton));
    }
    GroupUIControl::setComplexSkin(skin);
    if (skin) {
        skin->onResized().add(bound(this, &Button::measureButton));
    }
    measureButton();
}

void Button::setWidth(double width) {
    // Raised before the base call, so that a `setNativeWidth` reached from there already sees it.
    _fixedWidth = true;
    GroupUIControl::setWidth(width);
}

void Button::setHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setHeight(height);
}

void Button::setLayoutWidth(double width) {
    _fixedWidth = true;
    GroupUIControl::setLayoutWidth(width);
}

void Button::setLayoutHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setLayoutHeight(height);
}

// A layout bound would hide the group's measured size, so it gets none while the button still follows that size.

void Button::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_fixedWidth) {
        // Content wider than the button is not squeezed: a button of 100 around a group of 140
        // keeps the group at 140, while a button of 200 widens it to 200.
        _iconLabelGroup->setLayoutWidth(std::max(width, _iconLabelGroup->width()));
    }
}

void Button::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_fixedHeight) {
        _iconLabelGroup->setLayoutHeight(std::max(height, _iconLabelGroup->height()));
    }
}

void Button::dispose() {
    _interaction->dispose();
    // The resize listeners go before the base class tears the button down, so that resizes during
    // the teardown do not measure it again.
    if (complexSkin()) {
        complexSkin()->onResized().remove(bound(this, &Button::measureButton));
    }
    _iconLabelGroup->onResized().remove(bound(this, &Button::measureButton));
    GroupUIControl::dispose();
}

} // namespace duzeva::ui
