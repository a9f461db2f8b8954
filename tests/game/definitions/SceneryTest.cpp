/*
 * Checks how a theme's XML becomes plane definitions, and how draw queues, binary lists of
 * pictures and boxes, become sprites on a plane. The queue tests build an atlas in memory and let
 * DrawQueue add children to the shared plane. They then read positions back by child index, for
 * moving things after an update with a time. A position is the centre of a sprite, so the box 10,
 * 20, 40, 30 is found at 30, 35.
 */
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeData.h"
#include "support/game/definitions/ContentFiles.h"
#include "support/zentile2d/SceneTest.h"

#include <numbers>

namespace duzeva::game {

namespace {

using namespace files;
using zentile::GPoint;

Ref<ThemeData> themeOf(const std::string& config) {
    const auto theme = make<ThemeData>();
    theme->init(config);
    return theme;
}

TEST(ThemeData, TellsMissingValuesFromBadOnes) {
    // Of the two rOC elements the last one counts, of the two dQ elements the first. A dQB that is
    // no number gives -1, while the second plane, which has no dQB at all, gives 0.
    const auto theme = themeOf(R"(<t><a>sky,ground</a><rOC>1</rOC><rOC>0x80000010</rOC>
        <p><t>CloudPlane</t><dQ>4</dQ><dQ>8</dQ><dQB>x</dQB><m>40</m><c s="1.5" a="30">812</c></p><p/></t>)");
    EXPECT_THAT(theme->atlasKeys, testing::ElementsAre("sky", "ground"));
    // The value has its top bit set, so it is compared as unsigned to keep the sign out of it.
    EXPECT_EQ(static_cast<unsigned>(theme->rainOverlayColor), 0x80000010);

    const auto full = theme->themeDefinition->planes().at(0);
    EXPECT_EQ(full->type, "CloudPlane");
    EXPECT_EQ(full->drawQueueOffset, 4);
    EXPECT_EQ(full->drawQueueBuildableOffset, -1);
    // The m element is present but carries no attributes, which gives -1 here and NaN for the
    // speed. NaN equals nothing, not even itself, hence the isnan below.
    EXPECT_EQ(full->drawQueueMetroWrapWidth, -1);
    EXPECT_TRUE(std::isnan(full->drawQueueMetroSpeed));
    EXPECT_EQ(full->movables.at(0)->drawQueueActorsOffset, 812);
    EXPECT_EQ(full->movables.at(0)->speed, 1.5);
    EXPECT_EQ(full->movables.at(0)->minDist, -1);

    const auto empty = theme->themeDefinition->planes().at(1);
    EXPECT_EQ(empty->drawQueueBuildableOffset, 0);
    EXPECT_EQ(empty->drawQueueMetroWrapWidth, 0);
    EXPECT_EQ(empty->drawQueueSunOffset, -1);
}

TEST(ThemeData, RefusesWhatIsNoTheme) {
    // The last config has a usable atlas key, so its failure must come from the actor, which names
    // a type but no path.
    for (const char* config :
         {"", "<t>", "<t/>", "<t><a/></t>", "<t><a><b/></a></t>", "<t><a>k</a><p><actors type='ship'/></p></t>"}) {
        EXPECT_THROW(themeOf(config), XmlError) << config;
    }
}

class DrawQueues : public zentile::SceneTest {
protected:
    static constexpr int OFFSET = 3;

    /// An atlas with the queue at `OFFSET`. Its picture 1 is stored turned.
    Ref<ThemeAtlas> atlasOf(const std::string& body) {
        const auto table = bytesOf(regionTable({{0, 2}, {1, 1}}));
        const auto pictures = make<StructureTextureAtlasZentile>(addTexture(8, 8), table->bytes);
        // The three bytes of "pad" put the queue at OFFSET. The length before the body counts its
        // own four bytes as well, and "more" lies behind the end, where a reader that ignored the
        // length would take it for another entry.
        return make<ThemeAtlas>(pictures, bytesOf("pad" + ints({static_cast<int>(body.size()) + 4}) + body + "more"),
                                "theme");
    }

    // A queue entry is the picture number followed by left, top, width and height.
    static std::string sprite(int picture = 0) { return ints({picture}) + floats({10, 20, 40, 30}); }

    Ref<ThemeDefinitionPlaneActor> actorOf(const std::string& attributes) {
        return make<ThemeDefinitionPlaneActor>(Xml::parse("<actors " + attributes + ">0</actors>").firstChild());
    }

    GPoint positionOf(int child) { return StationViewRendererHelper::getChildPosition(plane, child); }

    Ref<zentile::GNode> plane = addNode(root);
    // Each entry remembers its sprite by the child index in the plane, so the order in which the
    // queues are rendered decides the indexes.
    std::vector<MovableData> pool;
    std::vector<Ref<IActor>> actors;
};

TEST_F(DrawQueues, SpritesCoverTheirRectanglesEvenWhenStoredTurned) {
    DrawQueue::renderDrawQueue(atlasOf(sprite(0) + sprite(1)), plane, OFFSET, 100);
    const zentile::GRectangle box{110, 20, 40, 30};
    EXPECT_THAT(drawFrame(), testing::ElementsAre(box, box));
    EXPECT_EQ(plane->getChildAt(0)->rotation(), 0);
}

TEST_F(DrawQueues, GroupsAreDrawnWholeUntilTheyFillTheWidth) {
    const std::string group = floats({100, 0}) + ints({2}) + sprite() + sprite();
    // Groups are 100 wide and one is drawn if it starts before the width: at 150 the starts 0 and
    // 100 fit, which makes 4 sprites. At 900 the three groups are not repeated to fill the rest.
    for (const auto& [width, sprites] : {std::pair(0, 0), {100, 2}, {150, 4}, {900, 6}}) {
        plane->disposeChildren();
        DrawQueue::renderDrawQueueWithConstrain(atlasOf(group + group + group), plane, 0, width, OFFSET);
        EXPECT_EQ(plane->childCount(), sprites) << width;
    }
}

TEST_F(DrawQueues, MovablesStandInARowUpToTheirLimit) {
    const std::string item = ints({0}) + floats({40.5, 10});
    // Equal distances of 7 and 7 leave nothing to chance. The second item starts at 100 + 40 + 7 =
    // 147, with the width cut to a whole number, but its centre uses the full 40.5: 147 + 20.25 =
    // 167.25. The 50 is the lower edge, so the centre is 5 above it.
    DrawQueue::renderDrawQueueMovable(atlasOf(item + item + item), plane, pool, 1, 100, 50, 7, 7, 4500, OFFSET, 2);
    ASSERT_EQ(pool.size(), 2);
    EXPECT_EQ(positionOf(pool[1].childIndex), (GPoint{167.25, 45}));
}

TEST_F(DrawQueues, CloudsAndShipsDriftAndWrap) {
    const std::string ship = ints({1}) + floats({300, 30}) + sprite();
    DrawQueue::renderDrawQueueClouds(atlasOf(sprite() + floats({90})), plane, pool, 1, 5, 4500, OFFSET);
    DrawQueue::renderDrawQueueShips(atlasOf(ship + ship), plane, pool, 1, 0, 0, 100, 7, 7, OFFSET);
    ASSERT_EQ(pool.size(), 3);
    EXPECT_DOUBLE_EQ(plane->getChildAt(0)->rotation(), std::numbers::pi / 2);

    // The cloud's right edge is at 10 + 40 - 51 = -1, so it comes back 4500 + 40 further on: 30 -
    // 51 + 4540 = 4519.
    pool[0].updateCloud(plane, 51);
    // The first ship is 300 wide and has moved 301, so it wraps by 5000: 30 - 301 + 5000 = 4729.
    // The second began at 300 + 7 = 307 and is still in view at 307 - 301 + 30 = 36.
    pool[1].updateShipPosition(plane, 301, 5000);
    pool[2].updateShipPosition(plane, 301, 5000);
    EXPECT_EQ(positionOf(0), (GPoint{4519, 40}));
    EXPECT_EQ(positionOf(1), (GPoint{4729, 135}));
    EXPECT_EQ(positionOf(2), (GPoint{36, 135}));
}

TEST_F(DrawQueues, AShipPlacesItsPartsFromTheLastToTheFirst) {
    addSprite(plane, 0, 0);
    MovableData ship{.x = 100, .y = 10, .speed = 1};
    // Both parts use the same sprite, so the one placed last decides its position. The result 100
    // + 5, 10 + 1 belongs to the first part.
    ship.parts = {{.childIndex = 0, .x = 5, .y = 1}, {.childIndex = 0, .x = 70, .y = 2}};
    ship.updateShipPosition(plane, 0, 5000);
    EXPECT_EQ(positionOf(0), (GPoint{105, 11}));
}

TEST_F(DrawQueues, AboutHalfOfTheTriesGiveAStar) {
    // Four draws are scripted, enough to fix the first star. The later ones are not, so the count
    // is checked with a tolerance.
    host.random.queue({0.449, 0.45, 0, 0});
    DrawQueue::renderDrawQueueStars(atlasOf(ints({0}) + sprite() + sprite() + sprite()), plane, OFFSET);
    EXPECT_EQ(positionOf(0), (GPoint{30, 35 - 1500}));
    EXPECT_NEAR(plane->childCount(), 990, 100);
}

TEST_F(DrawQueues, EachKindOfActorMovesItsOwnSprites) {
    const std::string path =
        " startX='0' endX='100' startY='0' endY='200' minX='7' maxX='7' minY='9' maxY='9' duration='10' "
        "posX='3' posY='4' change='50' speed='0' wrapWidth='500' minDelay='2' maxDelay='2'";
    // These are positions after 5 of 10 seconds, without the sprite's own centre. The rocket has
    // then covered 150 of its 200, while the cable car moves evenly and is in the middle of both
    // axes.
    const std::pair<std::string, GPoint> halfWay[] = {
        {"ship", {70, 9}},   {"airplane", {70, 9}},   {"curiosity", {25, 9}}, {"balloon", {3, 4}},
        {"iceberg", {0, 4}}, {"cablecar", {50, 100}}, {"rocket", {7, 150}},
    };
    for (const auto& [type, expected] : halfWay) {
        host.random.queue({0, 0, 0});
        DrawQueue::renderDrawQueueActor(atlasOf(ints({1}) + floats({40.9, 30}) + sprite()), plane,
                                        actorOf("type='" + type + "'" + path), actors, OFFSET);
        actors.back()->update(plane, 5);
        // Sprites of earlier actors stay in the plane, so the newest one is the last child.
        EXPECT_EQ(positionOf(plane->childCount() - 1), (GPoint{expected.x + 30, expected.y + 35})) << type;
    }

    const auto cablecar = actors[5];
    // The times are steps, not totals. The car reaches its end at 100 + 30 after the full 10
    // seconds, waits there for the delay of 2, and is 10 back on its return a second later.
    for (const auto& [seconds, x] : {std::pair(5, 130), {2, 130}, {1, 120}}) {
        cablecar->update(plane, seconds);
        EXPECT_DOUBLE_EQ(positionOf(5).x, x);
    }
}

TEST_F(DrawQueues, BadQueuesSayWhatIsWrong) {
    const auto says = [](const char* message) {
        return testing::ThrowsMessage<Exception>(testing::HasSubstr(message));
    };
    EXPECT_THAT([&] { DrawQueue::renderDrawQueue(atlasOf(sprite(9)), plane, OFFSET); }, says("no picture 9"));
    EXPECT_THAT([&] { DrawQueue::instantiateActor(actorOf("type='Balloon'"), 0, 1, 1); },
                says("Unknown actor type: Balloon"));
    // This body stops after the picture number, so the box cannot be read.
    EXPECT_THROW(DrawQueue::renderDrawQueue(atlasOf(ints({0})), plane, OFFSET), RangeException);
    EXPECT_THROW(DrawQueue::renderDrawQueue(atlasOf(""), plane, -1), RangeException);
}

} // namespace

} // namespace duzeva::game
