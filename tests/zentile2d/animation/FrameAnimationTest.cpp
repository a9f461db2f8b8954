/*
 * Checks how a frame animation turns elapsed time into a current frame and texture, both when
 * advanced directly and when a sprite drives it from the host's frames. Frames come either from a
 * list of textures or from a prototype that names textures by id. The fixture's three textures
 * serve both ways, as they are registered under the ids a, b and c.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/animation/GFrameAnimation.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {
namespace {

class FrameAnimation : public SceneTest {
protected:
    // These are created after the base fixture is constructed, so the engine is already there to
    // hold the textures.
    std::vector<Ref<GTexture>> frames{addTexture(1, 1, "a"), addTexture(1, 1, "b"), addTexture(1, 1, "c")};
};

TEST_F(FrameAnimation, StepsWrapsAndStops) {
    // The expected frames fit a frame length of about 33 ms: 60 makes one step, 70 two and 101
    // three. In the second case the time left over from 60 is kept, so 10 more is enough for
    // another step.
    const struct {
        bool repeatable;
        bool reversed;
        int start;
        std::vector<double> steps;
        int frame;
        bool playing;
    } cases[] = {
        {true, false, 0, {60}, 1, true},  {true, false, 0, {60, 10}, 2, true}, {true, false, 2, {110}, 2, true},
        {true, true, 0, {101}, 0, true},  {true, true, 0, {34}, 2, true},      {false, false, 0, {500}, 2, false},
        {false, true, 1, {70}, 0, false}, {true, false, 7, {}, 1, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(&example - cases);
        const auto animation = make<GFrameAnimation>();
        animation->setFrameTextures(frames);
        animation->repeatable = example.repeatable;
        animation->reversed = example.reversed;
        // A start beyond the list wraps round: 7 in a list of three gives frame 1, as the last
        // case shows.
        animation->gotoFrame(example.start);
        for (const double step : example.steps) {
            animation->advance(step);
        }
        EXPECT_EQ(animation->currentFrameTexture, frames[example.frame]);
        // An animation that does not repeat stops at the end it runs towards, frame 2 forwards or
        // frame 0 reversed, however much time is left over.
        EXPECT_EQ(animation->isPlaying(), example.playing);
    }
}

TEST_F(FrameAnimation, GoingToAFrameOfAnEmptyListShowsNothingAndWithoutAListChangesNothing) {
    const auto animation = make<GFrameAnimation>();
    // Before a list has been set, the call is ignored and the frame stays at -1.
    animation->gotoFrame(3);
    EXPECT_EQ(animation->currentFrame(), -1);

    animation->setFrameTextures(frames);
    animation->setFrameTextures({});
    // With a list that is set but empty, the number is taken as it is, without wrapping, and there
    // is no texture to show.
    animation->gotoFrame(3);
    EXPECT_EQ(animation->currentFrame(), 3);
    EXPECT_EQ(animation->currentFrameTexture, nullptr);

    animation->bindPrototype(prototypeOf(R"(<GFrameAnimation frames="@a"/>)"));
    animation->bindPrototype(prototypeOf(R"(<GFrameAnimation frames=""/>)"));
    animation->gotoFrame(5);
    EXPECT_EQ(animation->currentFrame(), 0);
}

TEST_F(FrameAnimation, ASpriteAdvancesItByTheFramesTime) {
    const auto sprite = addSprite(root, 0, 0);
    sprite->frameAnimation = make<GFrameAnimation>();
    sprite->frameAnimation->setFrameTextures(frames);
    // The step of 40 counts as 80 for the animation, which is two frame lengths, hence frames[2].
    sprite->frameAnimation->timeDilation = 2;
    host.step(40);
    EXPECT_EQ(sprite->texture, frames[2]);
}

TEST_F(FrameAnimation, APrototypeSkipsUnknownFramesAndShowsASingleOneAtOnce) {
    const auto animation =
        GPrototypeFactory::createInstance<GFrameAnimation>(prototypeOf(R"(<GFrameAnimation frames="@a,@x,@b"/>)"));
    // The unknown id is also dropped from the property when it is read back, so a prototype
    // written out again no longer names it.
    EXPECT_EQ(animation->getPrototype()->getProperty("frames")->value, "@a,@b");

    // No time passes between binding and the check, so the texture has to be set by the binding
    // itself.
    animation->bindPrototype(prototypeOf(R"(<GFrameAnimation frames="@c"/>)"));
    EXPECT_EQ(animation->currentFrameTexture, frames[2]);
}

} // namespace
} // namespace duzeva::zentile
