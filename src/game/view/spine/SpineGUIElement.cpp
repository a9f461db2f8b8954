/*
 * Shows one skeletal animation as an interface element and passes its end and its events on as
 * signals of its own. The listeners sit on the animation state of the active skeleton, so they
 * have to move whenever another skeleton becomes active. Without data there is no spine, and
 * playing or listening does nothing.
 */
#include "game/view/spine/SpineGUIElement.h"

#include "game/services/content/SpineData.h"
#include "game/view/gui/GameGUISpineSkin.h"
#include "runtime/ClassBuilder.h"
#include "skeleton/AnimationState.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"

namespace duzeva::game {

void SpineGUIElement::describe(ClassBuilder<SpineGUIElement>& c) {
    c.base<zentile::GUIElement>();
}

SpineGUIElement::SpineGUIElement(const SpineData* data, double scale) {
    if (!data) {
        return;
    }
    _spine = make<zentile::GSpine>(data->atlas, data->texture);
    _spine->addSkeleton(DEFAULT_SKELETON, data->animation);
    // A skeleton has to be active before listen() is called, because that is where it finds the
    // state to listen to.
    _spine->setActiveSkeleton(DEFAULT_SKELETON);
    listen(true);
    _originSkin = make<GameGUISpineSkin>(GameGUISpineSkin::MINI_GAME_ID, _spine, nullptr, scale, scale);
    setSkin(_originSkin);
}

void SpineGUIElement::listen(bool on) {
    const auto& state = _spine ? _spine->activeAnimationState() : nullptr;
    if (!state) {
        return;
    }
    if (on) {
        state->onStart.add(bound(this, &SpineGUIElement::onStart));
        state->onComplete.add(bound(this, &SpineGUIElement::onComplete));
        state->onEnd.add(bound(this, &SpineGUIElement::_onEnd));
        state->onEvent.add(bound(this, &SpineGUIElement::_onEvent));
    } else {
        // Clears the state of each listener it has, not just the four added above.
        state->removeAllListeners();
    }
}

void SpineGUIElement::playAnimation(const std::string& animation, const std::string& skeletonName) {
    if (!_spine) {
        return;
    }
    // The old skeleton's state has to be released before the switch, while it is still the active
    // one. Otherwise it would go on reporting, and playing on the same skeleton again would add a
    // second set of listeners and report each end twice.
    listen(false);
    _spine->setActiveSkeleton(skeletonName);
    listen(true);
    _spine->setAnimation(0, animation, false);
}

void SpineGUIElement::_onEnd(skeleton::TrackEntry*) {
    onEnd.dispatch(this);
}

void SpineGUIElement::_onEvent(skeleton::TrackEntry*, const skeleton::Event& event) {
    onEvent.dispatch(this, event);
}

void SpineGUIElement::dispose() {
    // Has to come first, as it reaches the animation state through `_spine`.
    listen(false);
    // The registered skin would go on advancing a skeleton that nobody shows.
    if (const auto skin = std::exchange(_originSkin, nullptr)) {
        skin->dispose();
    }
    if (const auto spine = std::exchange(_spine, nullptr)) {
        spine->dispose();
    }
    GUIElement::dispose();
}

Ref<zentile::GPrototype> SpineGUIElement::getPrototype(zentile::GPrototype* prototype) {
    return GUIElement::getPrototype(zentile::GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void SpineGUIElement::bindPrototype(zentile::GPrototype* prototype) {
    GUIElement::bindPrototype(prototype);
    zentile::GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
