/*
 * Draws plain GUI elements with a GameGUISpineSkin and checks where the skeleton appears and how
 * fast its animation runs. Several elements may share one skin, and the skin, not the elements,
 * moves the skeleton forward. The tests read positions from the rectangles that drawFrame()
 * returns, in the order of the elements.
 */
#include "game/view/gui/GameGUISpineSkin.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/spine/GSpine.h"
#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::game {
namespace {

using namespace zentile;
using testing::ElementsAre;

class SpineSkins : public SceneTest {
protected:
    SpineSkins() {
        root->addChild(gui->node());
        spine->addSkeleton("default", R"({"bones": [{"name": "b"}],
            "slots": [{"name": "s", "bone": "b", "attachment": "arm", "attachments": {"arm": {}}}],
            "animations": {"go": {"bones": {"b": {"x": [[0, 0], [1, 100]]}}}}})");
        spine->setActiveSkeleton("default");
    }

    // The tests drop the returned element and it is still drawn, as the GUI's tree holds it.
    Ref<GUIElement> add(double x, double y, double size, GUISkin* skin) {
        const auto element = make<GUIElement>(skin);
        element->setAnchorX(x);
        element->setAnchorY(y);
        element->setPreferredWidth(size);
        element->setPreferredHeight(size);
        gui->root->addChild(element);
        return element;
    }

    Ref<GUI> gui = GNode::createWithComponent<GUI>();
    Ref<GSpine> spine = make<GSpine>("page skeleton.png\nregion arm 0 0 8 4", addTexture(16, 16), "");
};

TEST_F(SpineSkins, AnElementShowsTheSkeletonInItsMiddleAtTheSkinsScale) {
    const auto origin = make<GameGUISpineSkin>("", spine, nullptr, 2, 2, 30, 40);
    EXPECT_EQ(origin->getMinWidth(), 30);
    EXPECT_EQ(origin->getMinHeight(), 40);
    add(100, 100, 80, origin);
    // The middle of an 80 wide element at 100 is 140. The 8 by 4 region at scale 2 is 16 by 8, so
    // it starts at 140 - 8 = 132 and 140 - 4 = 136.
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{132, 136, 16, 8}));
    origin->dispose();
}

TEST_F(SpineSkins, TwoElementsShowOneAnimationThatAdvancesOnceAFrame) {
    spine->setAnimation(0, "go", false);
    const auto origin = make<GameGUISpineSkin>("", spine);
    add(0, 0, 40, origin);
    add(200, 0, 40, origin);
    engine.update(250);
    const auto frame = drawFrame();
    // ASSERT, since both rectangles are indexed next. The 16 taken off below is the region's left
    // edge at rest: the middle of the 40 wide element is 20, less half of the region's 8.
    ASSERT_EQ(frame.size(), 2u);
    // A quarter of the way and a frame: some 25 of the 100 units, where twice an update a frame would give 50.
    EXPECT_THAT(frame[0].x - 16, testing::AllOf(testing::Gt(20), testing::Lt(35)));
    // The elements stand 200 apart, so an equal distance means both show the same moment.
    EXPECT_EQ(frame[1].x - frame[0].x, 200);
    origin->dispose();
    // Another 250 ms would move the bone some 25 units on. The elements are still drawn, but at
    // the old place.
    engine.update(250);
    EXPECT_EQ(drawFrame()[0].x, frame[0].x) << "A disposed origin no longer advances the animation";
}

} // namespace
} // namespace duzeva::game
