/*
 * Turns pointer events into animation sequences and holds at most one running sequence at a time.
 * The handlers go through `runTween`, which drops the request or replaces the running sequence,
 * and `play` builds and starts the new one. When its last step ends, `onSequenceCompleted` reports
 * it and hands a queued release or out animation back to `runTween`. The animations must be
 * assigned before `setTarget`, because handlers are bound only for those present then.
 */
#include "ui/control/TweenData.h"

#include "ui/base/UIAnimationData.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIHitZone.h"
#include "zentile2d/proto/parsers/GXmlPrototypeParser.h"
#include "zentile2d/tween/GTween.h"

namespace duzeva::ui {

namespace {

/// In seconds: just enough to let the view place the control first.
constexpr double SETTLING_DELAY = 0.001;

} // namespace

TweenData::TweenData(UIFramework* framework) : _framework(framework) {}

void TweenData::describe(ClassBuilder<TweenData>& c) {
    c.property("animationStart", &TweenData::animationStart)
        .property("animationDown", &TweenData::animationDown)
        .property("animationUp", &TweenData::animationUp)
        .property("animationOver", &TweenData::animationOver)
        .property("animationOut", &TweenData::animationOut)
        .property("animateParent", &TweenData::animateParent);
}

bool TweenData::enabled() const {
    return _framework && _framework->tweenDataEnabled;
}

void TweenData::setTarget(UIControl* target) {
    _control = target;
    // While this flag is up, the three signal getters return the hit zone's own signals, so a
    // subscription made through them during this call hears the raw events.
    _bindToOrigSignals = true;
    // Until this first fires there is no resting pose, and the resets leave the control where it
    // is.
    zentile::GTween::create(this)->delay(SETTLING_DELAY)->onComplete(bound(this, &TweenData::setDefaultValues));
    bindButtonEvents(target->interaction());
    runTween(animationStart);
    _bindToOrigSignals = false;
}

void TweenData::bindButtonEvents(UIHitZone* zone) {
    if (animationDown) {
        zone->onMouseDown().add(bound(this, &TweenData::onDown));
    }
    if (animationUp) {
        zone->onMouseUp().add(bound(this, &TweenData::onUp));
    }
    // A trigger may play the press, the release or both, so either animation is reason enough to
    // listen.
    if (animationUp || animationDown) {
        zone->onTriggered().add(bound(this, &TweenData::onTriggered));
    }
    if (animationOver) {
        zone->onMouseOver().add(bound(this, &TweenData::onOver));
    }
    if (animationOut) {
        zone->onMouseOut().add(bound(this, &TweenData::onOut));
    }
}

void TweenData::setDefaultValues() {
    if (_control) {
        _restingPose = RestingPose{_control->x(), _control->y(), _control->scaleX(), _control->scaleY()};
    }
}

void TweenData::dispose() {
    abortSequence();
    // Without a framework `enabled` turns false, and without a control `runTween` returns at once,
    // so a late call starts nothing.
    _framework = nullptr;
    _control = nullptr;
    _signalDownFinished.removeAll();
    _signalUpFinished.removeAll();
    _signalTriggeredFinished.removeAll();
    unbindAll();
}

UISignal0& TweenData::getDownFinished(UISignal0& original) {
    // Without a press animation `_signalDownFinished` would never be dispatched, and its listeners
    // would wait in vain; hence the original. The release works the same way.
    return _bindToOrigSignals || !animationDown ? original : _signalDownFinished;
}

UISignal0& TweenData::getUpFinished(UISignal0& original) {
    return _bindToOrigSignals || !animationUp ? original : _signalUpFinished;
}

UISignal0& TweenData::getTriggeredFinished(UISignal0& original) {
    return _bindToOrigSignals || (!animationUp && !animationDown) ? original : _signalTriggeredFinished;
}

std::string_view TweenData::getXmlName(const Xml& animation) const {
    const std::pair<const Xml&, std::string_view> roles[] = {{animationOut, "out"},
                                                             {animationOver, "over"},
                                                             {animationDown, "down"},
                                                             {animationUp, "up"},
                                                             {animationStart, "start"}};
    // The first match wins: an element that serves as both out and over is reported as "out".
    for (const auto& [held, name] : roles) {
        if (held == animation) {
            return name;
        }
    }
    return "unknown";
}

// The target, the resting pose and the playing state stay behind, so the copy does nothing until
// its own `setTarget` is called.
Ref<TweenData> TweenData::clone() const {
    const Ref copy = make<TweenData>(_framework);
    copy->animationStart = animationStart;
    copy->animationDown = animationDown;
    copy->animationUp = animationUp;
    copy->animationOver = animationOver;
    copy->animationOut = animationOut;
    return copy;
}

// The pointer

void TweenData::onDown() {
    // A second press during the press animation does not restart it.
    if (!_isDownAnimRunning) {
        runTween(animationDown);
    }
}

void TweenData::onUp() {
    if (_isDownAnimRunning) {
        // The release is only noted here; `onSequenceCompleted` plays it once the press has ended.
        _runUpAnimAsap = true;
    } else {
        runTween(animationUp);
    }
}

// Makes sure a trigger shows a press and a release, even if no pointer press came first. During
// the press animation it only queues the release, during the release animation it adds nothing,
// and otherwise it starts the press and queues the release behind it.
void TweenData::onTriggered() {
    const bool isPressing = isPlaying() && _currentAnim == animationDown;
    const bool isReleasing = isPlaying() && !isPressing && _currentAnim == animationUp;
    if (!isPressing && !isReleasing) {
        runTween(animationDown);
    }
    if (!isReleasing && animationUp) {
        _runUpAnimAsap = true;
    }
    // Sent at once, whatever is playing; this signal does not wait for an animation.
    _signalTriggeredFinished.dispatch();
}

void TweenData::onOver() {
    // The pointer is back, so an out animation still waiting for its turn is no longer wanted.
    _runOutAnimAsap = false;
    runTween(animationOver);
}

void TweenData::onOut() {
    if (isPlaying()) {
        _runOutAnimAsap = true;
    } else {
        runTween(animationOut);
    }
}

// Playing

void TweenData::runTween(const Xml& animation) {
    // Start, over and out animations are dropped, not queued, when something is already playing: a
    // pointer that enters during a press gets no over animation.
    const bool mayInterrupt = animation == animationDown || animation == animationUp;
    if (!animation || !_control || (isPlaying() && !mayInterrupt)) {
        return;
    }
    if (animation == animationDown) {
        _isDownAnimRunning = true;
    }
    abortSequence();
    _currentAnim = animation;
    _currentSequence = play(animation);
    if (!_currentSequence) {
        // An animation without steps counts as finished immediately, so its finished signal still
        // goes out and a queued release still follows a press.
        onSequenceCompleted(animation);
        return;
    }
    // The lambda keeps its own copy of `animation`, because the parameter is a reference that may
    // not outlive this call.
    _currentSequence->getLastStep()->onComplete(bound(this, [this, animation] { onSequenceCompleted(animation); }));
}

/// Null for an animation without steps.
Ref<zentile::GTweenSequence> TweenData::play(const Xml& animation) {
    // Each sequence starts from the resting position and scale, not from wherever an interrupted
    // one left the control.
    reset();
    const Ref lastStep = zentile::GTween::createFromSequencePrototype(zentile::GXmlPrototypeParser::fromXml(animation));
    if (!lastStep) {
        return nullptr;
    }
    const Ref sequence = lastStep->z2d_sequence;
    sequence->retarget(animatedControl()->animationData());
    sequence->run();
    return sequence;
}

void TweenData::abortSequence() {
    // The member is emptied before the abort, so `isPlaying` is already false for anything the
    // abort calls back.
    if (const Ref sequence = std::exchange(_currentSequence, nullptr)) {
        sequence->abort();
    }
}

void TweenData::onSequenceCompleted(const Xml& animation) {
    // Has to come first: listeners and the follow-up animations below go through `isPlaying`, and
    // an out animation would be refused while the ended sequence still counted as running.
    _currentSequence = nullptr;
    if (animation == animationDown) {
        _isDownAnimRunning = false;
        _signalDownFinished.dispatch();
        if (std::exchange(_runUpAnimAsap, false)) {
            runTween(animationUp);
        }
    } else if (animation == animationUp) {
        _signalUpFinished.dispatch();
    }
    // Dropped after the other animations too, so that a release request ends with the sequence it
    // was waiting on.
    _runUpAnimAsap = false;
    // Only x and y return. A scale the animation ended on stays until the next `play` resets it,
    // so an over animation can leave the control enlarged.
    resetPosition();
    if (std::exchange(_runOutAnimAsap, false)) {
        runTween(animationOut);
    }
}

Ref<IBaseControl> TweenData::animatedControl() const {
    // Relies on a live control, which `runTween` has checked before `play` gets here.
    Ref<IBaseControl> animated = _control.lock();
    // A value of 3 climbs two levels and a value of 1 or 2 climbs one; the loop stops early at an
    // ancestor without a parent.
    const int levels = animateParent >= 2 ? animateParent - 1 : animateParent;
    for (int level = 0; level < levels && animated->parent(); ++level) {
        animated = animated->parent();
    }
    return animated;
}

void TweenData::resetPosition() {
    if (_control && _restingPose) {
        _control->setX(_restingPose->x);
        _control->setY(_restingPose->y);
    }
}

void TweenData::reset() {
    resetPosition();
    // The control is not tested here because `play` is the only caller, and `runTween` has tested
    // it by then.
    if (_restingPose) {
        _control->setScaleX(_restingPose->scaleX);
        _control->setScaleY(_restingPose->scaleY);
    }
}

} // namespace duzeva::ui
