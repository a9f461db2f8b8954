/*
 * Checks how a UIGroup keeps its children: their order, their parent, their layout, their scale
 * and their end. The fixture fills a group with three boxes of 10 by 10, and order() joins their
 * ids so that one string shows both membership and sequence. Layout results are read only after
 * runFrames.
 */
#include "support/ui/HeadlessUI.h"
#include "ui/layout/LinearLayout.h"
#include "ui/util/UIError.h"
#include "ui/util/UIFloat.h"

#include <climits>

namespace duzeva::ui {
namespace {

class Groups : public headless::UITest {
protected:
    Ref<UIControl> addNamed(const std::string& id) {
        const Ref box = addBox(10, 10, group);
        box->setId(id);
        return box;
    }

    std::string order() const {
        std::string ids;
        for (int i = 0; i < group->numChildren(); ++i) {
            ids += group->getChildAt(i)->id();
        }
        return ids;
    }

    // Has to stay above the boxes: members are initialised in this order, and addNamed already
    // uses the group.
    Ref<UIGroup> group = addGroup();
    Ref<UIControl> a = addNamed("a");
    Ref<UIControl> b = addNamed("b");
    Ref<UIControl> c = addNamed("c");
};

TEST_F(Groups, AddingAChildAgainMovesItAndAnIndexPastTheEndAppends) {
    group->addChildAt(a, INT_MAX);
    EXPECT_EQ(order(), "bca");
    group->setLayout(make<HorizontalLayout>(framework));
    group->addChildAt(b, INT_MAX);
    group->addChildAt(a, 0);
    EXPECT_EQ(order(), "acb");

    runFrames(5);
    // Adding c to another parent takes it out of the group, so the row shrinks to 2 * 10 = 20.
    layer->addChild(c);
    runFrames(5);
    EXPECT_EQ(order(), "ab");
    EXPECT_EQ(group->width(), 20);
    EXPECT_TRUE(sameObject(c->parent(), layer));
}

TEST_F(Groups, BadIndicesAndStrangersAreRefusedAndNothingIsLost) {
    EXPECT_THROW(group->addChildAt(a, -1), UIError);
    EXPECT_THROW(group->removeChildAt(3), UIError);
    EXPECT_THROW(group->removeChild(layer), UIError);
    EXPECT_FALSE(group->getChildAt(3));
    EXPECT_EQ(order(), "abc");
}

TEST_F(Groups, ChildrenSurviveAChangeOfLayout) {
    group->setLayout(make<HorizontalLayout>(framework));
    group->setLayout(make<VerticalLayout>(framework));
    runFrames(5);
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(headless::boundsOf(c), UIRectangle(0, 20, 10, 10));

    // Without a layout the group lets go of its children, but they stay alive and can be added
    // elsewhere.
    group->setLayout(nullptr);
    EXPECT_EQ(order(), "");
    EXPECT_FALSE(a->parent());
    EXPECT_FALSE(a->isDisposed());
}

TEST_F(Groups, ScaleMultipliesDownTheTree) {
    layer->setScaleX(2);
    group->setScaleX(3);
    EXPECT_EQ(a->width(), 60);
    group->setScaleX(1);
    EXPECT_EQ(a->width(), 20);
    layer->setScaleX(1);
    EXPECT_EQ(a->width(), 10);
    // Compares addresses: back at scale 1 the box shares the identity object again, whose value
    // the scaling must not have changed.
    EXPECT_EQ(a->upScaleX().get(), UIFloat::identity());
    EXPECT_EQ(UIFloat::identity()->value, 1);
}

TEST_F(Groups, DisposingEndsTheChildrenLastFirst) {
    std::string disposed;
    for (const Ref<UIControl>& child : {a, b, c}) {
        child->interaction()->pointerEntered();
        // The id is copied because the loop's list is gone when the handler runs.
        child->interaction()->onMouseOut().add(unowned([&, id = child->id()] { disposed += id; }));
    }
    group->dispose();
    EXPECT_EQ(disposed, "cba");
    EXPECT_EQ(layer->numChildren(), 0);
}

} // namespace
} // namespace duzeva::ui
