#include "AllocationHook.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/IGContext.h"

namespace duzeva::zentile {
namespace {

using namespace GMouseInputType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Two sprites: "back" spans x 95 to 105, and "front" 101 to 111.
class NodeInput : public SceneTest {
protected:
    Ref<GNode> watched(GNode* node) {
        node->setMouseEnabled(true);
        const std::pair<const char*, GCallback1<GMouseInput*>*> callbacks[] = {
            {" down", &node->onMouseDown}, {" up", &node->onMouseUp},       {" over", &node->onMouseOver},
            {" out", &node->onMouseOut},   {" click", &node->onMouseClick}, {" double", &node->onDoubleMouseClick}};
        for (const auto& [event, callback] : callbacks) {
            callback->add(bound(node, [&log = log, entry = node->name + event] { log.push_back(entry); }));
        }
        return node;
    }

    std::vector<std::string> log;
    Ref<GNode> group = addNode(root, "group");
    Ref<GNode> back = watched(addSprite(group, 100, 100, "back")->node());
    Ref<GNode> front = watched(addSprite(group, 106, 100, "front")->node());
};

TEST_F(NodeInput, OnlyTheFrontSpriteGetsAClickFromTheHost) {
    host.click(103, 100);
    EXPECT_THAT(log, ElementsAre("front over", "front down", "front click", "front up"));
}

TEST_F(NodeInput, HoverPassesFromOneNodeToTheNext) {
    send(MOUSE_MOVE, 97, 100);
    send(MOUSE_MOVE, 103, 100);
    send(MOUSE_MOVE, 300, 100);
    EXPECT_THAT(log, ElementsAre("back over", "front over", "back out", "front out"));
}

TEST_F(NodeInput, InputBubblesPastNodesThatDontListen) {
    watched(root);
    Ref<GMouseInput> seen;
    root->onMouseClick.add(unowned([&](GMouseInput* input) { seen = input; }));
    click(97, 102);
    EXPECT_TRUE(sameObject(seen->target, root));
    EXPECT_TRUE(sameObject(seen->dispatcher, back));
    EXPECT_EQ(seen->localX, -3);

    group->mouseChildren = false;
    EXPECT_FALSE(send(MOUSE_DOWN, 97, 100)->captured);
}

TEST_F(NodeInput, PressingOneNodeAndReleasingOnAnotherIsNoClick) {
    watched(group);
    for (const auto& [from, to] : {std::pair{110, 97}, {97, 110}, {110, 300}, {97, 110}}) {
        send(MOUSE_DOWN, from, 100);
        send(MOUSE_UP, to, 100);
    }
    EXPECT_THAT(log, Contains(HasSubstr("click")).Times(0));
}

TEST_F(NodeInput, APressOverNothingDoesNotPairWithAReleaseOverANodeThatWasPressedBefore) {
    // The host makes each report into the same event object, so a press is told from the one before by its number.
    const auto drag = [&](float fromX, float toX) {
        host.input.drag({fromX, 500}, {toX, 500}, 1);
        while (host.input.hasStepsLeft()) {
            host.step();
        }
    };
    watched(group);
    drag(110, 300);
    drag(300, 110);
    EXPECT_THAT(log, Contains(HasSubstr("click")).Times(0));
    drag(110, 110);
    EXPECT_THAT(log, Contains("front click"));
}

TEST_F(NodeInput, TwoClicksWithinAQuarterSecondMakeADoubleClick) {
    for (const auto& [pause, doubles] : {std::pair{1000, 0}, {250, 0}, {249, 1}, {10, 1}, {10, 2}}) {
        engine.update(pause);
        click(110, 100);
        EXPECT_THAT(log, Contains("front double").Times(doubles)) << pause;
    }
}

TEST_F(NodeInput, AListenerMayDisposeNodesWhoseTurnIsStillToCome) {
    const auto middle = group->addChild(make<GNode>(), front);
    send(MOUSE_MOVE, 97, 100);
    front->onMouseDown.add(unowned([&] {
        middle->dispose();
        front->dispose();
    }));
    send(MOUSE_DOWN, 103, 100);
    EXPECT_THAT(log, ElementsAre("back over", "front down", "back out"));
}

// Each listener gets a copy of the event of its own, which it may keep. A copy that nobody holds any more is made over
// into the next one, so that pressing and releasing allocates nothing, while one that a listener kept stays as it was,
// and one given back holds on to no node.
TEST_F(NodeInput, CopiesForListenersAreMadeOverOnceNobodyHoldsThemAndAKeptOneStaysAsItWas) {
    const Ref<GNode> far = addSprite(root, 300, 300, "far")->node();
    far->setMouseEnabled(true);
    Ref<GMouseInput> kept;
    GMouseInput* last = nullptr;
    int heard = 0;
    const auto hear = [&](GMouseInput* copy) {
        ++heard;
        last = copy;
    };
    bool keepNext = true;
    far->onMouseDown.add(unowned([&](GMouseInput* copy) {
        hear(copy);
        if (std::exchange(keepNext, false)) {
            kept = copy;
        }
    }));
    for (GCallback1<GMouseInput*>* callback : {&far->onMouseUp, &far->onMouseClick, &far->onMouseOver}) {
        callback->add(unowned(hear));
    }
    const auto input = make<GMouseInput>(nullptr, nullptr, MOUSE_DOWN, 0, 0);
    const auto report = [&](const char* type) {
        input->reset(nullptr, nullptr, type, 300, 300);
        input->contextX = input->worldX = 300;
        input->contextY = input->worldY = 300;
        engine.getContext()->z2d_onMouseInputInternal(input);
    };
    report(MOUSE_DOWN);
    report(MOUSE_UP);
    ASSERT_TRUE(kept);
    const std::uint64_t keptSequence = kept->sequence();

    const int heardBefore = heard;
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < 3; ++i) {
        report(MOUSE_DOWN);
        report(MOUSE_UP);
    }
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(heard - heardBefore, 9);
    EXPECT_EQ(kept->sequence(), keptSequence);
    EXPECT_EQ(kept->type, MOUSE_DOWN);
    EXPECT_TRUE(sameObject(kept->target, far));
    // The last copy went back to those kept for reuse, which hold it still.
    ASSERT_NE(last, kept.get());
    EXPECT_FALSE(last->target);
    EXPECT_FALSE(last->dispatcher);

    // Once the listener lets go of the copy that it kept, the next press makes it idle again, holding no node.
    const GMouseInput* const letGo = std::exchange(kept, nullptr).get();
    const std::size_t beforeAgain = bench::allocationCount();
    report(MOUSE_DOWN);
    report(MOUSE_UP);
    EXPECT_EQ(bench::allocationCount() - beforeAgain, 0);
    EXPECT_FALSE(letGo->target);
}

// The walk passes over a subtree in which no node takes input, so what each subtree holds must follow a node that takes
// it wherever it goes: brought in with its holders, moved, switched off and on, taken out and put back.
TEST_F(NodeInput, ANodeThatTakesInputIsReachedWhereverItWasMovedOrSwitched) {
    const Ref<GNode> outer = make<GNode>("outer");
    const Ref<GNode> inner = addNode(outer, "inner");
    const Ref<GNode> far = watched(addSprite(inner, 300, 300, "far")->node());
    const auto reached = [&] { return send(MOUSE_DOWN, 300, 300)->captured; };
    EXPECT_FALSE(reached());
    group->addChild(outer);
    EXPECT_TRUE(reached());
    root->addChild(inner);
    EXPECT_TRUE(reached());
    outer->setMouseEnabled(true);
    outer->setMouseEnabled(false);
    EXPECT_TRUE(reached());

    far->setMouseEnabled(false);
    EXPECT_FALSE(reached());
    inner->removeChild(far);
    far->setMouseEnabled(true);
    far->setMouseEnabled(true);
    EXPECT_FALSE(reached());
    outer->addChild(far);
    EXPECT_TRUE(reached());
    far->setMouseEnabled(false);
    EXPECT_FALSE(reached());
    far->setMouseEnabled(true);
    EXPECT_TRUE(reached());
    EXPECT_THAT(log, Contains("far down").Times(5));

    // The still pointer that the engine reports in every frame reaches it too, and tells it when it has gone.
    host.input.moveMouse({300, 300});
    host.step();
    host.step();
    outer->removeChild(far);
    root->addChild(far);
    far->setX(500);
    host.step();
    EXPECT_THAT(log, Contains("far out"));
}

/// A node that counts the inputs offered to it.
class OfferedNode final : public GNode {
public:
    using GNode::GNode;
    void captureMouseInput(GMouseInput* input) override {
        ++offers;
        GNode::captureMouseInput(input);
    }
    int offers = 0;
};

// However the last node that takes input leaves a subtree, the walk passes over that subtree again, and what the
// subtree holds comes back to nothing, so that the next node to take input there is reached.
TEST_F(NodeInput, ASubtreeIsPassedOverOnceItsLastNodeThatTakesInputHasLeftItAnyWay) {
    const Ref<OfferedNode> holder = make<OfferedNode>("holder");
    group->addChild(holder);
    const auto offered = [&] {
        const int before = holder->offers;
        send(MOUSE_DOWN, 300, 300);
        return holder->offers > before;
    };
    const std::pair<const char*, void (*)(GNode* root, GNode* middle, GNode* taker)> leavings[] = {
        {"switched off", [](GNode*, GNode*, GNode* taker) { taker->setMouseEnabled(false); }},
        {"taken out", [](GNode*, GNode* middle, GNode* taker) { middle->removeChild(taker); }},
        {"moved with its parent", [](GNode* root, GNode* middle, GNode*) { root->addChild(middle); }},
        {"disposed", [](GNode*, GNode*, GNode* taker) { taker->dispose(); }},
        {"disposed with its parent", [](GNode*, GNode* middle, GNode*) { middle->dispose(); }},
    };
    EXPECT_FALSE(offered());
    for (const auto& [how, leave] : leavings) {
        const Ref<GNode> middle = addNode(holder, "middle");
        const Ref<GNode> taker = watched(addSprite(middle, 300, 300, "taker")->node());
        EXPECT_TRUE(offered()) << how;
        leave(root, middle, taker);
        EXPECT_FALSE(offered()) << how;
        middle->dispose();
        taker->dispose();

        const Ref<GNode> next = watched(addSprite(holder, 300, 300, "next")->node());
        EXPECT_TRUE(send(MOUSE_DOWN, 300, 300)->captured) << how;
        next->dispose();
        EXPECT_FALSE(offered()) << how;
    }
}

TEST_F(NodeInput, HitTestsFollowWhatWasDrawn) {
    EXPECT_THAT(root->getNodesUnderPoint(103, 100), ElementsAre(front, back));
    EXPECT_FALSE(group->hitTest(103, 100));
    EXPECT_TRUE(group->hitTest(103, 100, true));

    back->setScale(4, 1);
    back->setRotation(std::acos(0.0));
    front->setScaleX(0);
    EXPECT_THAT(root->getNodesUnderPoint(103, 118), ElementsAre(back));
    EXPECT_FALSE(root->hitTest(106, 100, true));
}

} // namespace
} // namespace duzeva::zentile
