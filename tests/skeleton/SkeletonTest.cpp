/*
 * Plays small animations on a two-bone skeleton and checks the pose and the events they produce.
 * The fixture parses one JSON document into shared data, from which both the skeleton and the
 * animation state are made. Tests set animations on the state, step time through advance, then
 * read world positions, slots and the list of events heard.
 */
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonError.h"

#include <gmock/gmock.h>

namespace duzeva::skeleton {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Stands in for real textures. The path "absent" yields null, which gives the tests an attachment
// that is named in the data but has nothing to show.
struct Loader final : IAttachmentLoader, ITextureLoader {
    Ref<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) override {
        return path == "absent" ? nullptr : make<RegionAttachment>(name);
    }
    Ref<MeshAttachment> newMeshAttachment(const std::string& name, const std::string&) override {
        return make<MeshAttachment>(name);
    }
    void loadPage(AtlasPage&, const std::string&) override {}
    void loadRegion(AtlasRegion&) override {}
};

// At rest post stands at (10, 20) and arm 5 further along x. Bone keys are [time, value], with an
// optional "step", and a keyed x replaces the resting one instead of adding to it: "far" puts post
// at 200, not 210.
constexpr const char* SIGNAL = R"({
    "bones": [{"name": "post", "x": 10, "y": 20}, {"name": "arm", "parent": "post", "x": 5}],
    "slots": [{"name": "lamp", "bone": "arm", "attachment": "red", "attachments": {"red": {}, "absent": {}}}],
    "animations": {
        "slide": {"bones": {"post": {"x": [[0, 0], [1, 100]]}}, "events": [[0, "go"], [0.5, "ring", 3]]},
        "far": {"bones": {"post": {"x": [[0, 200]]}}},
        "turn": {"bones": {"post": {"rotation": [[0, 0, "step"], [1, 90]]}},
                 "slots": {"lamp": {"alpha": [[0, 1], [1, 0]], "attachment": [[1, "absent"]]}}}
    }})";

class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        state->onEvent.add(unowned([this](TrackEntry*, const Event& event) { heard.push_back(event.name); }));
        state->onComplete.add(unowned([this] { heard.push_back("complete"); }));
        state->onEnd.add(unowned([this] { heard.push_back("end"); }));
    }

    // World positions are worked out from the applied pose, so updateWorldTransform comes last;
    // without it worldX would still show the previous pose.
    void advance(double seconds) {
        state->update(seconds);
        state->apply(*figure);
        figure->updateWorldTransform();
    }

    // The order of these members matters: data is parsed with loader, and figure and state are
    // both built from data.
    Ref<Loader> loader = make<Loader>();
    Ref<SkeletonData> data = SkeletonData::fromJson(SIGNAL, *loader);
    Ref<Skeleton> figure = make<Skeleton>(data);
    Ref<AnimationState> state = make<AnimationState>(data);
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, ChildrenFollowTheirParentAndTracksCombine) {
    state->setAnimationByName(0, "far", false);
    state->setAnimationByName(1, "turn", false);
    advance(0.5);
    // Track 0 puts post at 200 and arm adds its 5. The stepped rotation on track 1 is still 0 at
    // this time, while alpha is halfway from 1 to 0.
    EXPECT_EQ(figure->findBone("arm")->worldX, 205);
    EXPECT_EQ(figure->findSlot("lamp")->alpha, 0.5);
    EXPECT_EQ(figure->findSlot("lamp")->attachment->name, "red");
    advance(2);
    // Turned by 90 degrees, arm's offset of 5 points along y, giving (200, 20 - 5). The tolerance
    // is there because the cosine of 90 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(figure->findBone("arm")->worldX, 200, 1e-9);
    EXPECT_NEAR(figure->findBone("arm")->worldY, 15, 1e-9);
    EXPECT_FALSE(figure->findSlot("lamp")->attachment);
}

TEST_F(SkeletonTest, AMixIsHalfwayAtHalfItsTime) {
    state->mixDuration = 0.5;
    state->setAnimationByName(0, "slide", false);
    advance(1);
    state->setAnimationByName(0, "far", false);
    advance(0.25);
    // Half of the 0.5 second mix has passed: halfway between 100, where "slide" finished, and 200.
    EXPECT_EQ(figure->findBone("post")->worldX, 150);
    advance(0.25);
    EXPECT_EQ(figure->findBone("post")->worldX, 200);
}

TEST_F(SkeletonTest, AKeyedEventFiresOnceALoopWhateverTheFrameTime) {
    state->setAnimationByName(0, "slide", true);
    // The times reached are 0, 0, 0.5, 0.75 and 2.25. The second zero step must not repeat "go",
    // and the last step crosses two loop ends at once, yet has to report everything between them
    // in order.
    for (const double seconds : {0.0, 0.0, 0.5, 0.25, 1.5}) {
        advance(seconds);
    }
    EXPECT_THAT(heard, ElementsAre("go", "ring", "complete", "go", "ring", "complete", "go"));
    EXPECT_EQ(figure->findBone("post")->worldX, 25);
}

TEST_F(SkeletonTest, AnAnimationWithoutALoopEndsOnceAndHoldsItsPose) {
    state->setAnimationByName(0, "slide", false);
    advance(3);
    advance(3);
    EXPECT_EQ(figure->findBone("post")->worldX, 100);
    state->setAnimationByName(0, "far", true);
    // No advance follows the replacing call, so "end" must already be in the list when that call
    // returns.
    EXPECT_THAT(heard, ElementsAre("go", "ring", "complete", "end"));
}

TEST_F(SkeletonTest, BadInputIsAClearError) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"bones": [{"name": "arm", "parent": "nobody"}]})", R"(bone "arm": unknown parent bone "nobody")"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "the name is taken"},
        {R"({"bones": [], "animations": {"x": {"events": [[1, "a"], [0, "b"]]}}})", "not in order"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments":
            {"m": {"vertices": [0, 0], "uvs": [0, 0], "triangles": [0, 0, 1]}}}]})",
         "three of its vertices"},
        {"{", "Skeleton file"},
    };
    for (const auto& bad : cases) {
        // A fragment of the message is enough to match, so the wording around it may change.
        EXPECT_THAT([&] { SkeletonData::fromJson(bad.first, *loader); },
                    ThrowsMessage<SkeletonError>(HasSubstr(bad.second)));
    }
    EXPECT_THAT([&] { make<Atlas>("page a.png\nregion arm 1 2", *loader); },
                ThrowsMessage<SkeletonError>(HasSubstr("line 2")));
    EXPECT_THROW(state->setAnimationByName(0, "dance", false), SkeletonError);
}

} // namespace

} // namespace duzeva::skeleton
