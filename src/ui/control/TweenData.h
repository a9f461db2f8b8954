#pragma once

#include "runtime/Xml.h"
#include "ui/base/ControlParts.h"

namespace duzeva::zentile {
class GTweenSequence;
}

namespace duzeva::ui {

class IBaseControl;
class UIFramework;
class UIHitZone;

/// Plays a package's animations on a control as the pointer comes, presses and goes. Only a press or a release
/// interrupts a running animation, and a release waits for the press to play out.
class TweenData final : public virtual ITweenData {
public:
    explicit TweenData(UIFramework* framework);

    static void describe(ClassBuilder<TweenData>& c);

    /// The framework's switch; false once disposed.
    bool enabled() const override;
    /// Listens only for the events that have an animation at this moment.
    void setTarget(UIControl* target) override;
    void dispose() override;

    /// The signal to listen to in place of the hit zone's `original`: the first two wait for their animations.
    UISignal0& getDownFinished(UISignal0& original);
    UISignal0& getUpFinished(UISignal0& original);
    UISignal0& getTriggeredFinished(UISignal0& original);

    void runTween(const Xml& animation);
    /// The role of an animation, for diagnostics.
    std::string_view getXmlName(const Xml& animation) const;
    /// The same animations, for another control. `animateParent` is not taken over.
    Ref<TweenData> clone() const;

    /// "tweenSequence" elements.
    Xml animationStart;
    Xml animationDown;
    Xml animationUp;
    Xml animationOver;
    Xml animationOut;
    /// What moves: 0 is the control, 1 and 2 are its parent, 3 is the grandparent, and so on.
    int animateParent = 0;

private:
    struct RestingPose {
        double x;
        double y;
        double scaleX;
        double scaleY;
    };

    void bindButtonEvents(UIHitZone* zone);
    void setDefaultValues();
    void onDown();
    void onUp();
    void onTriggered();
    void onOver();
    void onOut();

    bool isPlaying() const { return _currentSequence != nullptr; }
    Ref<zentile::GTweenSequence> play(const Xml& animation);
    void abortSequence();
    void onSequenceCompleted(const Xml& animation);
    Ref<IBaseControl> animatedControl() const;
    void resetPosition();
    void reset();

    /// Null once disposed.
    Ref<UIFramework> _framework;
    Weak<UIControl> _control;
    std::optional<RestingPose> _restingPose;
    Ref<zentile::GTweenSequence> _currentSequence;
    Xml _currentAnim;
    bool _bindToOrigSignals = false;
    bool _isDownAnimRunning = false;
    bool _runUpAnimAsap = false;
    bool _runOutAnimAsap = false;
    UISignal0 _signalDownFinished;
    UISignal0 _signalUpFinished;
    UISignal0 _signalTriggeredFinished;
};

} // namespace duzeva::ui
