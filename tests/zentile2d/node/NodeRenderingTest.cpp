/*
 * Builds small scenes, draws them and compares the boxes that come out with positions worked out
 * by hand. Most tests set up nodes under root, call drawFrame and read the returned rectangles.
 * Masks are instead observed from inside the render pass, by a component that notes the rectangle
 * in force, and bounds are asked of the nodes directly. The sprites used are 10 by 10 and centred
 * on their node, which the expected numbers rely on.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"
#include "zentile2d/context/IGContext.h"

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NodeRendering : public SceneTest {
protected:
    void expectOneQuadAround(double x, double y) {
        const auto boxes = drawFrame();
        // A failed ASSERT returns from this helper alone, so boxes[0] is not read from an empty
        // list, while the calling test carries on.
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_NEAR(boxes[0].x + boxes[0].width / 2, x, 0.02);
        EXPECT_NEAR(boxes[0].y + boxes[0].height / 2, y, 0.02);
    }
};

TEST_F(NodeRendering, ChildrenInheritTransformAndColourAndCoverTheirParent) {
    const auto parent = addSprite(root, 100, 100)->node();
    const auto child = addSprite(parent, 20, 0)->node();
    parent->setScale(2, 2);
    parent->setRotation(std::acos(0.0));
    parent->setAlpha(0.5);
    child->setAlpha(0.5);
    // The child's offset of 20 is doubled and then turned a quarter: (20, 0) becomes (0, 40),
    // which centres it on (100, 140). The parent comes first in the list because children are
    // drawn over it.
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{90, 90, 20, 20}, GRectangle{90, 130, 20, 20}));
    EXPECT_EQ(child->z2d_worldAlpha, 0.25);

    parent->setVisible(false);
    EXPECT_THAT(drawFrame(), IsEmpty());
}

TEST_F(NodeRendering, AChildOfAnUnevenRotatedParentIsPlacedRightWhereverTheyMove) {
    const auto parent = make<GNode>();
    const auto child = addSprite(parent, 10, 20)->node();
    parent->setRotation(0.5);
    parent->setScale(1, 2);
    // Scale applies before rotation: the child's (10, 20) becomes (10, 40), and that is turned by
    // 0.5 radians.
    const double x = 10 * std::cos(0.5) - 40 * std::sin(0.5);
    const double y = 10 * std::sin(0.5) + 40 * std::cos(0.5);
    const auto first = addNode(root);
    const auto second = addNode(root);
    first->setPosition(100, 100);
    second->setPosition(300, 200);

    first->addChild(parent);
    expectOneQuadAround(100 + x, 100 + y);
    second->addChild(parent);
    expectOneQuadAround(300 + x, 200 + y);
    // The count must leave the old holder with the moved subtree and not be added to root twice.
    // It falls to 0 below once the child has left the unevenly scaled parent.
    EXPECT_EQ(first->z2d_useMatrix(), 0);
    EXPECT_EQ(root->z2d_useMatrix(), 1);

    root->addChild(child);
    expectOneQuadAround(10, 20);
    EXPECT_EQ(root->z2d_useMatrix(), 0);
}

TEST_F(NodeRendering, AWorldSpaceNodeIgnoresItsParent) {
    const auto parent = addNode(root);
    parent->setPosition(100, 100);
    addSprite(parent, 30, 40)->node()->setUseWorldSpace(true);
    expectOneQuadAround(30, 40);
}

class MaskProbe : public GTexturedQuad {
public:
    void render(GCamera*, bool) override { seen = GNode::core()->getContext()->getMaskRect(); }

    std::optional<GRectangle> seen;
};

TEST_F(NodeRendering, NestedMaskRectanglesIntersectAndEndWithTheirNodes) {
    const auto outer = addNode(root);
    const auto inner = addNode(outer);
    outer->setMaskRect(GRectangle{0, 0, 100, 100});
    inner->setMaskRect(GRectangle{50, 60, 100, 100});
    const auto inBoth = inner->addComponent<MaskProbe>();
    const auto inOuter = addNode(outer)->addComponent<MaskProbe>();
    const auto outside = addNode(root)->addComponent<MaskProbe>();
    drawFrame();
    // Both masks end at 100 on each axis, so what they share is 100 - 50 = 50 wide and 100 - 60 =
    // 40 high.
    EXPECT_EQ(inBoth->seen, (GRectangle{50, 60, 50, 40}));
    EXPECT_EQ(inOuter->seen, outer->maskRect());
    EXPECT_EQ(outside->seen, std::nullopt);
}

TEST_F(NodeRendering, BoundsCoverTheSubtreeInTheSpaceAskedFor) {
    const auto parent = addNode(root);
    // With nothing in the subtree to measure, the rectangle passed in comes back unchanged.
    EXPECT_EQ(parent->getBounds(nullptr, {1, 2, 3, 4}), (GRectangle{1, 2, 3, 4}));
    addSprite(parent, 0, 0);
    addSprite(parent, 20, 0)->node()->setVisible(false);
    addNode(parent)->addComponent<GParticleSystemComponent>()->node()->setPosition(500, 500);
    parent->setPosition(100, 50);
    parent->setScale(2, 1);
    const auto sibling = addNode(root);
    sibling->setPosition(10, 10);

    // The hidden sprite at 20 still counts, giving x from -5 to 25, whereas the particle system at
    // 500 adds nothing.
    EXPECT_EQ(parent->getBounds(parent), (GRectangle{-5, -5, 30, 10}));
    EXPECT_EQ(parent->getBounds(), (GRectangle{90, 45, 60, 10}));
    EXPECT_EQ(parent->getBounds(sibling), (GRectangle{80, 35, 60, 10}));
    EXPECT_EQ(parent->getChildAt(1)->localToWorld({1, 1}), (GPoint{142, 51}));
    EXPECT_EQ(parent->getChildAt(1)->worldToLocal({142, 51}), (GPoint{1, 1}));
    EXPECT_EQ(addNode(make<GNode>())->localToWorld({1, 1}), (GPoint{1, 1}));
}

} // namespace
} // namespace duzeva::zentile
