/*
 * Drives tweens by hand with GTween::update or through the host's frames, both in milliseconds,
 * while step durations are in seconds. A tween is a sequence of steps that extend chains together,
 * and the current timeline holds the running sequences, so an empty timeline shows that a sequence
 * has ended. The cases follow leftover time, delays, loops, aborts, prototypes and curves. The
 * timelines are static and are cleared after each test, so that one test's tweens do not run on in
 * the next.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/interp/GCurveInterp.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

using testing::HasSubstr;

class Tweens : public SceneTest {
protected:
    ~Tweens() override {
        GTween::z2d_timelines.clear();
        GTween::z2d_currentTimeline = nullptr;
    }

    double x() const { return readProperty(node, "x").asDouble(); }
    static std::size_t tweenCount() { return GTween::z2d_currentTimeline->z2d_sequences.size(); }

    const Ref<GNode> node = make<GNode>();
    int completions = 0;
    const Callback<> count = unowned([this] { ++completions; });
};

TEST_F(Tweens, TimeLeftOverFlowsIntoTheNextStep) {
    GTween::create(node)->propF("x", 50, 0.5, false)->extend()->propF("x", 100, 1, true)->onComplete(count);
    // The first step uses 500 of the 800 ms and reaches 50. The other 300 ms go to the second,
    // which adds 100 over a second: 50 + 30 = 80.
    GTween::update(800);
    EXPECT_NEAR(x(), 80, 1e-9);
    host.run(720);
    EXPECT_EQ(x(), 150);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweenCount(), 0U);
}

TEST_F(Tweens, TheStartValueIsReadAfterTheDelayAndEasingShapesTheWay) {
    GTween::create(node)->delay(1)->propF("x", 200, 1, false)->ease(GQuad::easeOut);
    GTween::update(500);
    node->setPosition(100, 0);
    GTween::update(1000);
    // Of the 1500 ms, 1000 are delay, so the tween stands halfway. Quadratic ease out gives 1 -
    // 0.5 * 0.5 = 0.75, and the way starts from the 100 set during the delay: 100 + 0.75 * 100 =
    // 175.
    EXPECT_DOUBLE_EQ(x(), 175);
}

TEST_F(Tweens, NestedLoopsRepeatInFullAndCompleteOnce) {
    const auto inner = GTween::create(node)->propF("x", 100, 1, true)->extend()->id("inner")->propF("x", 1, 1, true);
    // The inner step plays once and is repeated twice, so one pass adds 100 + 3 * 1 = 103. The
    // empty id leads back to the first step, and one repeat of the whole doubles that to 206.
    inner->gotoStep("inner", 2)->extend()->gotoStep("", 1)->onComplete(count);
    GTween::update(60'000);
    EXPECT_EQ(x(), 206);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, AJumpToAnUnknownStepWarnsAndEnds) {
    GTween::create(node)->gotoStep("nowhere", 1)->onComplete(count);
    GTween::update(16);
    EXPECT_THAT(host.console.lines.back(), HasSubstr("Cannot go to null step."));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweenCount(), 0U);
}

TEST_F(Tweens, ACallbackMayAbortItsOwnTweenAndStartAnother) {
    const auto first = GTween::create(node)->propF("x", 10, 1, false);
    first->extend()->propF("x", -500, 1, false)->onComplete(count);
    first->onComplete(unowned([&] {
        // The abort drops the second step, so x is not drawn towards -500 and count is not called.
        // The tween started here takes none of the time left of the 5000 ms; x is 10 after that
        // update and 15 half a second later.
        first->z2d_sequence->abort();
        GTween::create(node)->propF("x", 10, 1, true);
    }));
    GTween::update(5000);
    EXPECT_EQ(x(), 10);
    GTween::update(500);
    EXPECT_EQ(x(), 15);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ALateAbortNeverReachesAnotherTweenAndNothingLeaks) {
    Ref<GTweenStep> kept = GTween::create(node)->delay(0.1)->propF("x", 1, 0.1, false);
    const Weak<GTweenSequence> sequence = kept->z2d_sequence;
    host.run(300);
    GTween::create(node)->propF("x", 9, 0.1, false);
    // This sequence ended after 0.2 s, and the kept step still refers to it. Aborting it must not
    // stop the tween started since, which has to reach 9.
    kept->z2d_sequence->abort();
    kept = nullptr;
    host.run(300);
    EXPECT_EQ(x(), 9);
    EXPECT_FALSE(sequence);
}

TEST_F(Tweens, OneReadFromXmlWaitsToBeRetargetedAndRun) {
    const auto parsed = prototypeOf(R"(
        <tweenSequence><tweenSteps>
            <tweenStep/>
            <tweenStep targetId="button"><tweenProps>
                <tweenFloat property="x" to="0.9" duration="0.1" relative="false"/>
            </tweenProps></tweenStep>
        </tweenSteps></tweenSequence>)");
    const auto waiting = GTween::createFromSequencePrototype(parsed)->z2d_sequence;
    // Retargeting alone sets nothing going, so x is still 0 after 200 ms; run is what starts a
    // sequence read from a prototype.
    waiting->retarget(node);
    host.run(200);
    EXPECT_EQ(x(), 0);

    // The call returns the last step of the sequence, which is why its targetId is "button", the
    // id written on the second step.
    const auto last = GTween::createFromSequencePrototype(waiting->getPrototype());
    waiting->abort();
    EXPECT_EQ(last->targetId, "button");
    last->z2d_sequence->retarget(node);
    last->z2d_sequence->run();
    host.run(200);
    EXPECT_EQ(x(), 0.9);
    EXPECT_EQ(tweenCount(), 0U);
}

TEST_F(Tweens, APrototypeOfSomethingElseIsRefused) {
    EXPECT_THROW(GTween::createFromSequencePrototype(prototypeOf("<tweenStep/>")), CastException);
    EXPECT_THROW(GTween::createFromSequencePrototype(
                     prototypeOf("<tweenSequence><tweenSteps><GCurve/></tweenSteps></tweenSequence>")),
                 CastException);
    // A refused prototype must leave nothing behind, not even a timeline.
    EXPECT_FALSE(GTween::z2d_currentTimeline);
}

TEST_F(Tweens, ACurveWritesItsOwnValuesOrAddsThem) {
    // The curve holds a constant level. Relative, it is added to the start: 100 + 5 = 105.
    // Absolute, its own 0 replaces the 100.
    for (const auto& [relative, level, expected] : {std::tuple(true, 5.0, 105.0), std::tuple(false, 0.0, 0.0)}) {
        node->setPosition(100, 0);
        const auto step = GTween::create(node);
        const auto interp = make<GCurveInterp>(step);
        interp->property = "x";
        interp->to = make<GCurve>(level);
        interp->relative = relative;
        step->addInterp(interp);
        GTween::update(16);
        EXPECT_EQ(x(), expected);
    }
}

} // namespace
} // namespace duzeva::zentile
