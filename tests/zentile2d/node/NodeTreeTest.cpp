/*
 * Checks the tree of nodes: the order of children, entering and leaving the stage, the lifetime of
 * nodes and components, and rebuilding from prototypes. Order is tested on parents whose children
 * are named by single letters, so that a whole arrangement reads as one string, and again by
 * random edits mirrored in a plain vector. Events and component calls are tested by listeners or
 * overrides that append to a log, which is then compared in full. Parents start off the stage, so
 * a test that needs stage events has to attach them to root itself.
 */
#include "runtime/Sort.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/stats/GStats.h"
#include "zentile2d/proto/GPrototypeFactory.h"

#include <random>

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;

class NodeTree : public SceneTest {
protected:
    /// A node off the stage with one child for each letter.
    Ref<GNode> parentOf(std::string_view letters) {
        const auto parent = make<GNode>();
        for (const char letter : letters) {
            addNode(parent, {letter});
        }
        return parent;
    }

    // Reads the children once through callOnChild and once from lastChild through previous, and
    // expects both to agree, so a change that mends the links in just one direction fails. Names
    // met backwards are inserted at the front: for "CAB" the string grows as "B", "AB", "CAB".
    static std::string orderOf(GNode* parent) {
        std::string forwards;
        std::string backwards;
        parent->callOnChild([&](GNode* child) { forwards += child->name; });
        for (GNode* child = parent->lastChild(); child; child = child->previous()) {
            backwards.insert(0, child->name);
        }
        EXPECT_EQ(forwards, backwards);
        return forwards;
    }
};

TEST_F(NodeTree, ReordersItsChildren) {
    using Change = void (*)(GNode*, GNode*, GNode*, GNode*);
    // Each case starts from a fresh "ABC". setChildIndex counts places with the child still in the
    // list, so moving A to 2 puts it before C and gives "BAC". addChildAt counts them without it,
    // so the same numbers give "BCA". A negative index acts as 0. Neighbours are swapped in both
    // argument orders, and a child is also paired with itself, which must change nothing.
    const std::pair<const char*, Change> cases[] = {
        {"CAB", [](GNode* p, auto*, auto*, auto* c) { p->setChildIndex(c, 0); }},
        {"BAC", [](GNode* p, auto* a, auto*, auto*) { p->setChildIndex(a, 2); }},
        {"ABC", [](GNode* p, auto* a, auto*, auto*) { p->setChildIndex(a, 1); }},
        {"BCA", [](GNode* p, auto* a, auto*, auto*) { p->addChildAt(a, 2); }},
        {"CAB", [](GNode* p, auto*, auto*, auto* c) { p->addChildAt(c, -3); }},
        {"ACB", [](GNode* p, auto*, auto* b, auto* c) { p->addChild(c, b); }},
        {"ABC", [](GNode* p, auto*, auto* b, auto*) { p->addChild(b, b); }},
        {"BAC", [](GNode* p, auto* a, auto* b, auto*) { p->swapChildren(a, b); }},
        {"BAC", [](GNode* p, auto* a, auto* b, auto*) { p->swapChildren(b, a); }},
        {"ABC", [](GNode* p, auto*, auto* b, auto*) { p->swapChildren(b, b); }},
        {"CBA", [](GNode* p, auto*, auto*, auto*) { p->swapChildrenAt(0, 2); }},
        {"BCA", [](GNode* p, auto* a, auto*, auto*) { p->putChildToFront(a); }},
        {"BAC", [](GNode* p, auto*, auto* b, auto*) { p->putChildToBack(b); }},
        {"BC", [](GNode* p, auto*, auto*, auto*) { p->removeChildAt(-1); }},
    };
    for (const auto& [expected, change] : cases) {
        const auto parent = parentOf("ABC");
        change(parent, parent->getChildAt(0), parent->getChildAt(1), parent->getChildAt(2));
        EXPECT_EQ(orderOf(parent), expected);
    }
}

TEST_F(NodeTree, IndicesAndSortingAgreeWithAPlainListThroughManyEdits) {
    // The seed is fixed and the raw numbers are reduced with a remainder, so a failing step comes
    // back on the next run.
    std::mt19937 random(7);
    const auto parent = make<GNode>();
    // Holds plain pointers; the parent is what keeps the nodes alive, so an entry must go as soon
    // as its node is removed.
    std::vector<GNode*> model;
    // Needs a model that is not empty, since it divides by the size. That is why an empty model
    // forces action 0, an insertion.
    const auto pick = [&] { return static_cast<int>(random() % model.size()); };
    for (int step = 0; step < 3000; ++step) {
        const auto action = model.empty() ? 0 : random() % 20;
        // Out of 20 draws, 9 insert, 7 remove, 3 swap and 1 sorts, so the list grows by about one
        // child in ten steps and the later edits work on longer lists.
        if (action < 9) {
            const auto index = static_cast<int>(random() % (model.size() + 1));
            model.insert(model.begin() + index, parent->addChildAt(make<GNode>(), index));
            // Just five different values, so that many children tie and the sort below is also
            // held to keeping ties in their order.
            model[index]->setY(static_cast<double>(random() % 5));
        } else if (action < 16) {
            const int index = pick();
            parent->removeChild(model[index]);
            model.erase(model.begin() + index);
        } else if (action < 19) {
            const int first = pick();
            const int second = pick();
            parent->swapChildrenAt(first, second);
            std::swap(model[first], model[second]);
        } else {
            const bool largestFirst = step % 2 == 0;
            parent->sortChildrenOnY(largestFirst);
            stableSort(model, [=](GNode* a, GNode* b) { return largestFirst ? a->y() > b->y() : a->y() < b->y(); });
        }
        for (int probe = 0; probe < 2 && !model.empty(); ++probe) {
            const int index = pick();
            ASSERT_EQ(parent->getChildIndex(model[index]), index);
            ASSERT_EQ(parent->getChildAt(index), model[index]);
        }
    }
}

TEST_F(NodeTree, RefusesImpossibleChanges) {
    const auto parent = parentOf("A");
    EXPECT_THAT([&] { parent->addChild(parent); }, raises("Can't add child to itself."));
    // Adding a node to its own child would close a loop, and is refused with the same message as
    // adding it to itself.
    EXPECT_THAT([&] { parent->firstChild()->addChild(parent); }, raises("Can't add child to itself."));
    EXPECT_THAT([&] { parent->getChildAt(1); }, raises("Index out of bounds."));
    EXPECT_THAT([&] { parent->setChildIndex(root, 0); }, raises("Not a child of this node."));
    EXPECT_THAT([&] { parent->addComponent(classOf<GNode>()); }, raises("Invalid components."));
    EXPECT_THAT([&] { parent->setMask(root); }, raises("Stencil masking feature not supported."));
    // The refused calls must leave the children as they were.
    EXPECT_EQ(orderOf(parent), "A");

    parent->dispose();
    // A second dispose has to do nothing rather than raise.
    parent->dispose();
    EXPECT_THAT([&] { addNode(parent); }, raises("Node already disposed."));
    EXPECT_THAT([&] { parent->addComponent<GSprite>(); }, raises("Node already disposed."));
}

TEST_F(NodeTree, AMovedSubtreeLeavesTheStageBeforeItEntersAgain) {
    const auto moved = parentOf("A");
    std::vector<std::string> log;
    for (GNode* node : {moved.get(), moved->firstChild().get()}) {
        node->onAddedToStage.add(unowned([&log, node] { log.push_back("+" + node->name); }));
        node->onRemovedFromStage.add(unowned([&log, node] { log.push_back("-" + node->name); }));
    }
    root->addChild(moved);
    addNode(root)->addChild(moved);
    // Moving straight from one parent on the stage to another must report the whole subtree as
    // gone before any of it enters again, with the parent ahead of its child both times.
    EXPECT_THAT(log, ElementsAre("+node", "+A", "-node", "-A", "+node", "+A"));
    // The listeners hold log by reference and root outlives this body, so the subtree is disposed
    // of while log still exists.
    moved->dispose();
}

TEST_F(NodeTree, AWalkSurvivesListenersThatChangeTheTree) {
    const int nodesBefore = GStats::nodeCount;
    const auto parent = parentOf("ABCD");
    std::string entered;
    parent->callOnChild(
        [&](GNode* child) { child->onAddedToStage.add(unowned([&entered, child] { entered += child->name; })); });
    // Runs after A's first listener has logged it, in the middle of the walk over the children. It
    // disposes of the node being visited and of the next one, and appends another.
    parent->firstChild()->onAddedToStage.add(unowned([&] {
        parent->getChildByName("A")->dispose();
        parent->getChildByName("B")->dispose();
        addNode(parent, "E");
    }));

    root->addChild(parent);
    // B is gone before its turn. E has no listener, so it can't show up here.
    EXPECT_EQ(entered, "ACD");
    // Left are the parent, C, D and E: five nodes made at first, less A and B, plus E.
    EXPECT_EQ(GStats::nodeCount, nodesBefore + 4);
    parent->dispose();
    EXPECT_EQ(GStats::nodeCount, nodesBefore);
}

TEST_F(NodeTree, ASpriteKeepsItsNodeUntilThatIsDisposed) {
    auto sprite = GNode::createWithGSpriteComponent();
    const Weak<GNode> node = sprite->node();
    const Weak<GNode> child = addNode(node);
    collectGarbage();
    // Nothing but the sprite is held strongly here, so the child lives through a chain: the sprite
    // keeps its node, and the node keeps its child.
    ASSERT_TRUE(child);

    node->dispose();
    collectGarbage();
    EXPECT_FALSE(sprite->node());
    EXPECT_FALSE(node);
    EXPECT_FALSE(child);
}

class Recorder : public GComponent {
public:
    void init() override { log += "init "; }
    void onStart() override { log += "start "; }
    // Shows whether the node can still be reached while the component is being disposed of.
    void onDispose() override { log += node() ? "dispose" : "dispose without a node"; }

    std::string log;
};

TEST_F(NodeTree, AComponentStartsOnceAndFollowsItsNode) {
    const auto node = addNode(root);
    const auto component = node->addComponent<Recorder>();
    // A second request for the same class hands back the component already there.
    EXPECT_EQ(node->addComponent<Recorder>(), component);
    root->setActive(false);
    EXPECT_FALSE(component->isActive());

    // Asking by the base class finds the Recorder too.
    node->removeComponent(classOf<GComponent>());
    // There are two inits but a single start, so init must bear being run again on the same
    // component.
    EXPECT_EQ(component->log, "init start init dispose");
    EXPECT_FALSE(node->hasComponent(classOf<Recorder>()));
}

TEST_F(NodeTree, ItsPrototypeRebuildsItWithComponentsAndChildren) {
    const auto original = make<GNode>("yard");
    original->setColor(0xFF8000);
    original->setVisible(false);
    original->setCameraGroup(2);
    original->setUseWorldSpace(true);
    original->setUseWorldColor(true);
    const auto sprite = addSprite(original, 3, 4, "signal");
    sprite->blendMode = GBlendMode::ADD;

    const auto copy = GPrototypeFactory::createInstance<GNode>(original->getPrototype());
    EXPECT_EQ(copy->name, "yard");
    EXPECT_EQ(copy->color(), 0xFF8000);
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(copy->cameraGroup(), 2);
    EXPECT_TRUE(copy->useWorldSpace());
    EXPECT_TRUE(copy->useWorldColor());
    const auto child = copy->getChildByName("signal");
    EXPECT_EQ(child->y(), 4);
    // The copy shares the texture object itself and doesn't get one of its own.
    EXPECT_EQ(child->getComponent<GSprite>()->texture, sprite->texture);
    EXPECT_EQ(child->getComponent<GSprite>()->blendMode, GBlendMode::ADD);
    original->dispose();
    copy->dispose();
}

TEST_F(NodeTree, APrototypeUpdatesNamesakesAndGivesStates) {
    const auto node = parentOf("A");
    node->bindPrototype(prototypeOf(R"(
        <node sameNameChildren="false" alpha="1" alpha.over="0.5" alpha.na="0.25">
            <children><node name="A" x="7"/><node name="B"/></children>
        </node>)"));
    // With sameNameChildren off, the prototype's A updates the A already present instead of adding
    // another, and B, which has no namesake, is created.
    EXPECT_EQ(orderOf(node), "AB");
    EXPECT_EQ(node->firstChild()->x(), 7);

    // A state with no value of its own falls back to the "na" one, so "unknown" gives 0.25, while
    // "default" returns to the plain alpha.
    for (const auto& [state, alpha] : {std::pair{"over", 0.5}, {"unknown", 0.25}, {"default", 1}}) {
        node->setPrototypeState(state);
        EXPECT_EQ(node->alpha(), alpha) << state;
    }
}

} // namespace
} // namespace duzeva::zentile
