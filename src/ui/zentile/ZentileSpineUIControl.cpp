/*
 * Ties a spine to the life of a view control: it builds the spine from the package, puts its skin
 * on the element and passes on the end of an animation. Set-up takes two frame listeners that each
 * remove themselves, `init` and then `bindPositions`, but `play` runs `init` at once if it comes
 * first. Nothing is set up while the framework has spine animations disabled.
 */
#include "ui/zentile/ZentileSpineUIControl.h"

#include "ui/base/UIFramework.h"
#include "ui/pkg/UIPackage.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileSpine.h"

namespace duzeva::ui {

namespace {

constexpr const char* SKELETON_ID = "skeleton";

} // namespace

ZentileSpineUIControl::ZentileSpineUIControl(UIFactory* factory)
    : ZentileUIControl(factory->framework()), _factory(factory) {
    if (_framework->spineAnimationsEnabled) {
        _framework->addFrameListener(bound(this, &ZentileSpineUIControl::init));
    }
}

void ZentileSpineUIControl::describe(ClassBuilder<ZentileSpineUIControl>& c) {
    c.base<UIControl>()
        .property("json", &ZentileSpineUIControl::json)
        .property("animation", &ZentileSpineUIControl::animation)
        .property("playOnStart", &ZentileSpineUIControl::playOnStart)
        .writeOnly("triggerButton", &ZentileSpineUIControl::setTriggerButton)
        .property("bindings", &ZentileSpineUIControl::bindings)
        .typed("Array<SpineBoneBinding>");
}

void ZentileSpineUIControl::play(const std::string& name) {
    // A disposed control has dropped `_factory`, which `init` would need.
    if (!_framework->spineAnimationsEnabled || isDisposed()) {
        return;
    }
    if (!_gspine) {
        init();
    }
    // If this runs before `bindPositions`, the skeleton plays but bound controls stay put, as they
    // have no resting place yet.
    _gspine->setAnimation(0, name, false);
}

void ZentileSpineUIControl::setTriggerButton(IHaveInteraction* button) {
    if (button) {
        button->onTriggered().add(bound(this, &ZentileSpineUIControl::onTriggerButtonTriggered));
    }
}

void ZentileSpineUIControl::dispose() {
    // `init` sets the spine and its skin together, so one null check covers both.
    if (const Ref spine = std::exchange(_gspine, nullptr)) {
        spine->dispose();
        std::exchange(_originSkin, nullptr)->dispose();
    }
    // Either listener may still be waiting if the control goes within its first frames;
    // `bindPositions` would then use a null `_gspine`.
    _framework->removeFrameListener(bound(this, &ZentileSpineUIControl::init));
    _framework->removeFrameListener(bound(this, &ZentileSpineUIControl::bindPositions));
    _factory = nullptr;
    bindings.clear();
    _onAnimationFinished.removeAll();
    // Its `unbindAll` takes the listener off the trigger button.
    ZentileUIControl::dispose();
}

void ZentileSpineUIControl::init() {
    // Taken off before anything can throw, so a missing skeleton is reported once and not on every
    // frame.
    _framework->removeFrameListener(bound(this, &ZentileSpineUIControl::init));
    if (_gspine) {
        return;
    }
    const auto spine = make<ZentileSpine>(_factory->uiPackage());
    const std::optional<std::string> text = _factory->uiPackage()->getSpineAnimation(json);
    if (!text) {
        throw UIError("Missing spine skeleton: " + json);
    }
    spine->addSkeleton(SKELETON_ID, *text);
    spine->setActiveSkeleton(SKELETON_ID);
    spine->onFinished.add(bound(this, &ZentileSpineUIControl::onAnimationFinishedInternal));
    for (const Ref<SpineBoneBinding>& binding : bindings) {
        spine->addBinding(binding->bone, binding->binding);
    }

    // Assigned only when the spine is complete: after a throw above it stays null, and a later
    // `play` tries again.
    _gspine = spine;
    _originSkin = make<ZentileSpineSkin>(spine);
    _element->setSkin(_originSkin);
    _framework->addFrameListener(bound(this, &ZentileSpineUIControl::bindPositions));
}

void ZentileSpineUIControl::bindPositions() {
    _framework->removeFrameListener(bound(this, &ZentileSpineUIControl::bindPositions));
    _gspine->setBindingPositions();
    // Starting here rather than in `init` means the first animated frame already has resting
    // places to move from.
    if (playOnStart) {
        play(animation);
    }
}

} // namespace duzeva::ui
