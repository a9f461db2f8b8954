/*
 * Checks the path from a binary container and structure file to posed nodes. StructureSerializer
 * reads shared StructureData, and Structure expands its prototypes into a flat list of nodes.
 * Timelines and the two controllers then write local values such as x, alpha and visible into
 * those nodes. World values follow from the parents, so a test that poses a node calls update() or
 * getBounds() before it reads them. The node at index 3 is the leaf whose world values show what
 * its ancestors do.
 */
#include "game/definitions/structure/Structure.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/structure/AnimationController.h"
#include "game/definitions/structure/ParallelAnimGroup.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/definitions/structure/VisibilityController.h"
#include "support/game/definitions/ContentFiles.h"

#include <gmock/gmock.h>

namespace duzeva::game {

namespace {

using namespace files;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Type = AnimationSerializer;

// Errors may come from reading or from expanding, and both leave through this function. The bytes
// are read as big endian.
Ref<Structure> instanceOf(const std::string& file) {
    auto reader = core::BytesReader::from(bytesOf(file), core::Endian::Big);
    return make<Structure>(StructureSerializer::read(reader));
}

// Moves the child from 0, 0 to 10, -20 in ten frames, so x grows by 1 and y falls by 2 with each
// frame.
const std::string SLIDE = keyedTimeline(Type::TRANSLATION_TIMELINE, {0, 0, 10, -20});

TEST(DatFile, FindsEntriesByTheirExactNameAndTheLastOneWins) {
    const auto file = DatFile::loadFromBytes(bytesOf(container({{"a", "one"}, {"empty", ""}, {"a", "two"}})));
    EXPECT_EQ(host::viewAsText(file->getFile("a")->bytes), "two");
    EXPECT_FALSE(file->getFile("A"));
    // An entry that is present but has no bytes is reported like one that is absent.
    EXPECT_FALSE(file->getFile("empty"));
}

TEST(DatFile, RefusesOtherFilesAndShortOnes) {
    // The first three bytes are compared with the letters DAT and the fourth with the version, so
    // the G of the PNG mark appears as version 71.
    EXPECT_THAT([] { DatFile::loadFromBytes(bytesOf("\x89PNG1")); },
                ThrowsMessage<Exception>("WRONG HEADER! header magic: [137,80,78 / 68,65,84] version: [71 / 1] Bytes "
                                         "length: 5 ArrayBuffer length: 5"));
    const std::string file = container({{"a", "one"}});
    EXPECT_THROW(DatFile::loadFromBytes(bytesOf(file.substr(0, file.size() - 1))), RangeException);
}

TEST(Structure, ExpandsEachUseOfAPrototypeDepthFirst) {
    const auto data = make<StructureData>();
    // Prototype 0 is the whole structure. Within a prototype, parent 0 means the node that uses it
    // and parent n means its n-th node.
    data->prototypes = {
        {{.name = "A", .prototypeKey = 1, .parentIndex = 0}, {.name = "B", .prototypeKey = 1, .parentIndex = 0}},
        {{.name = "C", .parentIndex = 0}, {.name = "D", .parentIndex = 1}},
    };
    std::string order;
    const auto instance = make<Structure>(data);
    for (const auto& node : instance->nodes()) {
        order += node->name + std::to_string(node->parentIndex) + " ";
    }
    // A stands at index 1, so its C has parent 1 and its D has parent 2. The second use starts at
    // B, index 4, which shifts the same nodes to parents 4 and 5. Parents come before their
    // children in the list.
    EXPECT_EQ(order, "-1 A0 C1 D2 B0 C4 D5 ");
}

TEST(Structure, ChildrenInheritTheTransformAndCountInTheBounds) {
    const auto instance = instanceOf(structure(SLIDE));
    const auto& nodes = instance->nodes();
    nodes[1]->rotation = 90;
    nodes[1]->alpha = nodes[2]->alpha = 0.5;
    nodes[2]->x = 4;
    nodes[2]->scaleX = -2;

    zentile::GRectangle bounds;
    // There is no update() before this, so getBounds itself has to bring the world values up to
    // date. The 100 is added to the x of 5 that the box has without it.
    Structure::getBounds(instance, bounds, {.tx = 100});
    EXPECT_NEAR(bounds.x, 105, 1e-9);
    EXPECT_NEAR(bounds.y, 14, 1e-9);
    // The scale of -2 doubles one side and the quarter turn swaps the sides, so the box is 10 wide
    // and 20 high. The negative scale must not give a negative size.
    EXPECT_NEAR(bounds.width, 10, 1e-9);
    EXPECT_NEAR(bounds.height, 20, 1e-9);
    // Alpha is multiplied down the tree: 0.5 * 0.5.
    EXPECT_EQ(nodes[3]->worldAlpha(), 0.25);
    EXPECT_LT(nodes[3]->worldScaleX(), 0);
}

// Keys are ten frames apart. Past the end without looping, frame 25 shows the first key's 0 and
// not the last key's 1, while with looping -15 and 25 both land on frame 5. Rotation takes the
// shorter way: from 170 to -170 through 180, and from 0 to 270 backwards through -45.
TEST(Structure, TimelinesPoseTheirChild) {
    const struct {
        std::string timeline;
        double frame;
        bool loop;
        double SNodeRecord::* property;
        double expected;
    } cases[] = {
        {keyedTimeline(Type::ALPHA_TIMELINE, {0, 1}), 5, false, &SNode::alpha, 0.5},
        {keyedTimeline(Type::ALPHA_TIMELINE, {0, 1}), 10, false, &SNode::alpha, 1},
        {keyedTimeline(Type::ALPHA_TIMELINE, {0, 1}), 25, false, &SNode::alpha, 0},
        {keyedTimeline(Type::ALPHA_TIMELINE, {0, 1}), -15, true, &SNode::alpha, 0.5},
        {keyedTimeline(Type::ROTATION_TIMELINE, {170, -170}), 5, false, &SNode::rotation, 180},
        {keyedTimeline(Type::ROTATION_TIMELINE, {0, 270}), 5, false, &SNode::rotation, -45},
        {keyedTimeline(Type::SCALE_TIMELINE, {1, 1, 2, 5}), 25, true, &SNode::scaleY, 3},
        {SLIDE, 1, false, &SNode::y, -2},
        {byte(Type::SIMPLE_ROTATION_TIMELINE) + shorts({0}) + byte(1) + floats({360}), 5, true, &SNode::rotation, -90},
    };
    for (const auto& [timeline, frame, loop, property, expected] : cases) {
        const auto instance = instanceOf(structure(timeline));
        // The timeline is applied to node 1, which owns it, but the value changes in its child,
        // node 2.
        instance->data()->animations[0].setFrame(*instance->nodes()[1], frame, loop);
        EXPECT_DOUBLE_EQ(instance->nodes()[2].get()->*property, expected)
            << "type " << int{timeline[0]} << " at " << frame;
    }
}

TEST(Structure, AVisibilityKeyShowsOneFrameLater) {
    // The numbers are child 0, two keys at frames 0 and 10, then two values: shown and hidden.
    const auto instance =
        instanceOf(structure(byte(Type::VISIBILITY_TIMELINE) + shorts({0, 2, 0, 10, 2}) + byte(1) + byte(0)));
    const auto animations = make<AnimationController>(instance);
    animations->setFrame("mat_full", 10);
    EXPECT_TRUE(instance->nodes()[2]->visible);
    animations->setFrame("mat_full", 11);
    EXPECT_FALSE(instance->nodes()[2]->visible);
    // A group kept from its name poses the same nodes; a name that no node carries has none.
    animations->group("mat_full")->setFrame(10);
    EXPECT_TRUE(instance->nodes()[2]->visible);
    EXPECT_FALSE(animations->group("wheel"));
}

TEST(Structure, AGroupPlaysByTheClockAndRestartsOnlyAfterItsEnd) {
    const auto instance = instanceOf(structure(SLIDE));
    const auto animations = make<AnimationController>(instance);
    const auto xAt = [&](double timeMs) {
        // The order matters: the controller writes local values, and update() then carries them
        // into worldX.
        animations->update(timeMs);
        instance->update();
        return instance->nodes()[3]->worldX();
    };
    animations->setAnimation("mat_full", 1000);
    // The group is still playing, so this start at 0 must be ignored. If it counted, the group
    // would be past its end at 1031.
    animations->setAnimation("mat_full", 0);
    // The leaf rests at 10. A frame lasts about 30 ms and counts once it has begun, so 31 ms gives
    // frame 2 and x 12, and 150 ms after the restart gives frame 5 and x 15.
    EXPECT_DOUBLE_EQ(xAt(1031), 12);
    EXPECT_DOUBLE_EQ(xAt(1300), 20);
    // This update lets the group reach its end, without which the next start would be ignored as
    // well.
    xAt(1600);
    animations->setAnimation("mat_full", 2000);
    EXPECT_DOUBLE_EQ(xAt(2150), 15);
}

TEST(Structure, AGroupAskedPastItsEndPutsASharedNodeBackInItsLastPose) {
    // The pantograph's arm also turns with the wheels.
    const auto instance = instanceOf(structure(SLIDE, "troley_wheel"));
    const auto animations = make<AnimationController>(instance);
    const auto wheels = animations->group("wheel");
    const auto pantograph = animations->group("troley");
    const auto xAfter = [&](int wheelFrame, int pantographFrame) {
        wheels->setFrame(wheelFrame);
        pantograph->setFrame(pantographFrame);
        instance->update();
        return instance->nodes()[3]->worldX();
    };
    const int past = pantograph->duration() + 5;
    // The wheels alone would leave the arm at 15, 16 and 17. It is at 10 each time because the
    // pantograph, set last, writes its end pose again on every call, even when the frame asked for
    // has not changed.
    EXPECT_DOUBLE_EQ(xAfter(5, past), 10);
    EXPECT_EQ(pantograph->currentFrame(), pantograph->duration());
    EXPECT_DOUBLE_EQ(xAfter(6, past), 10);
    EXPECT_DOUBLE_EQ(xAfter(7, past + 1), 10);

    // A frame within its length is applied once, so the wheels move the arm after it.
    EXPECT_DOUBLE_EQ(xAfter(8, 3), 13);
    // The pantograph already stands at frame 3 and writes nothing, so the wheels' 6 remains.
    EXPECT_DOUBLE_EQ(xAfter(6, 3), 16);
}

TEST(Structure, AVisibilityGroupSwitchesItsNodesAndAllBelow) {
    const auto instance = instanceOf(structure(SLIDE));
    const auto groups = make<VisibilityController>(instance, std::vector<std::string>{"loa", "smoke"});
    EXPECT_TRUE(groups->getNodes("smoke").empty());
    // Hiding comes first so that the second pass proves the node can be shown again.
    for (const bool visible : {false, true}) {
        groups->setVisibility("loa", visible);
        instance->update();
        EXPECT_EQ(instance->nodes()[3]->worldVisible(), visible);
        EXPECT_TRUE(instance->nodes()[1]->worldVisible());
    }
}

TEST(Structure, RefusesWhatCouldNotBePlayed) {
    constexpr int USES = StructureSerializer::FLAG_PROTOTYPE;
    const auto only = [](const std::string& prototypes) { return ints({0}) + prototypes + shorts({0, 0}); };
    std::string doubling = shorts({41});
    // Each of the first 40 prototypes uses the next one twice, so the nodes double at every level,
    // to 2^40 at the last. Nothing contains itself here, so only a limit on the number of nodes
    // can stop the expansion.
    for (int next = 1; next <= 40; ++next) {
        doubling += shorts({2, 0, USES, next, 0, USES, next});
    }
    // The scale needs two values for each of its two keys, four in all. A parent must come earlier
    // in its prototype, so the first node cannot name 1, which is itself. In the case before the
    // last, prototypes 0 and 1 use each other.
    const std::pair<std::string, const char*> cases[] = {
        {structure(keyedTimeline(Type::SCALE_TIMELINE, {1, 1, 2})), "only 3 values"},
        {structure(byte(Type::VISIBILITY_TIMELINE) + shorts({0, 0, 0})), "no keys"},
        {structure(keyedTimeline(Type::ALPHA_TIMELINE, {0, 1}, 1)), "child that its node lacks"},
        {structure(keyedTimeline(6, {0, 1})), "Unknown timeline type"},
        {only(shorts({0})), "no prototype 0"},
        {only(shorts({1, 1, 1, 0})), "no earlier parent"},
        {only(shorts({1, 1, 0, StructureSerializer::FLAG_SYMBOL, 0})), "no symbol 0"},
        {only(shorts({2, 1, 0, USES, 1, 1, 0, USES, 0})), "contains itself"},
        {only(doubling + shorts({0})), "too many nodes"},
    };
    for (const auto& broken : cases) {
        EXPECT_THAT([&] { instanceOf(broken.first); }, ThrowsMessage<Exception>(HasSubstr(broken.second)));
    }
}

TEST(Structure, ADamagedFileIsRefusedOrPlays) {
    forEachDamaged(structure(SLIDE), [](const std::string& file) {
        Ref<StructureData> data;
        // Reading alone stands inside the try. Once the data has been accepted, expanding, posing
        // and measuring must not throw, and an exception from them fails the test.
        try {
            auto reader = core::BytesReader::from(bytesOf(file), core::Endian::Big);
            data = StructureSerializer::read(reader);
        } catch (const Exception&) {
            return;
        }
        const auto instance = make<Structure>(data);
        for (const auto& [name, group] : DuzevaAnimationParser::parse(instance)) {
            group->setFrame(5);
        }
        zentile::GRectangle bounds;
        Structure::getBounds(instance, bounds, {});
    });
}

} // namespace

} // namespace duzeva::game
