/*
 * Checks how balloons and chests move, fade, take taps and go away, with pictures from the built
 * atlas and time stepped by the tests. The fixture supplies definitions, settings and atlas, and
 * the tests put each object on the scene's root or on a holder node. Taps are sent as mouse events
 * at scene positions and come back as strings in the delegate's list. Several tests end by
 * checking that no button still counts as being under the pointer after its object is gone.
 */
#include "DrawablesTest.h"
#include "StationScene.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "game/model/station/BalloonVO.h"
#include "game/model/station/ChestVO.h"
#include "game/view/station/balloons/Balloon.h"
#include "game/view/station/balloons/Chest.h"
#include "support/game/model/TestServices.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/components/renderable/GSprite.h"

namespace duzeva::game {
namespace {

/// Balloons and chests drawn from the balloon and chest atlas that the content tool builds.
class PlatformObjects : public DrawablesTest {
protected:
    // The steps depend on each other: the database is built from the definitions and mapped before
    // the settings are injected and initialized, and the atlas files are served before they are
    // loaded. A lifetime of 10 with a coefficient of 1 gives the balloon the ten seconds that its
    // test counts on.
    PlatformObjects() {
        definitions.add(ObjectType::BALLOON, {{"id", 1}, {"content_id", "red,basket"}, {"lifetime_coefficient", 1}});
        definitions.add(ObjectType::CHEST, {{"id", 2}, {"content_id", "wooden"}});
        definitions.setting(GameSettingId::BALLOON_LIFETIME, 10);
        context->mapBorrowed<IDefinitionsDatabase>(database = definitions.build());
        context->injectInto(settings);
        settings->initialize();
        StaticContext::setGameSettingsDefinitions(settings);
        for (const char* id : {"misc/balloons_chests.png", "misc/balloons_chests.xml"}) {
            serve(id, built(id));
        }
        service->loadBalloonsChestsAtlas("balloons_chests");
        settle();
        // The engine's next frame starts from here, not from before the atlas loaded.
        host.step(0);
    }

    // The static context outlives the fixture, so it must let go of the settings before the next
    // test.
    ~PlatformObjects() override { StaticContext::setGameSettingsDefinitions(nullptr); }

    Ref<Balloon> balloon() {
        const auto model = make<BalloonVO>("b1", "1", "", "", 0, clock);
        const auto picture = make<Balloon>(model, delegate);
        // Connected before the balloon is animated, so no disposal goes uncounted.
        picture->onDisposedSignal().add(unowned([this](Balloon*) { ++disposals; }));
        picture->animate(root, 300, 500);
        return picture;
    }

    Ref<GameSettingsDefinitions> settings = make<GameSettingsDefinitions>();
    Ref<DrivenServerTime> clock = make<DrivenServerTime>();
    Ref<SceneDelegate> delegate = make<SceneDelegate>();
    int disposals = 0;
};

TEST_F(PlatformObjects, ABalloonRisesSlowerAsItGoesAndFadesInItsLastTwoSeconds) {
    const auto picture = balloon();
    ASSERT_GT(picture->getWidth(), 0);
    // The rise is 400 * (1 - (1 - t/10)^3): at 5 s half the life is left, 0.5^3 is 0.125, and the
    // balloon has risen 350. Alpha is the seconds left divided by two and at most 1, so it is
    // still 1 at 8 s and 0.5 at 9 s.
    const struct {
        double atSeconds, risen, alpha;
    } steps[] = {{5, 350, 1}, {8, 400 * (1 - 0.2 * 0.2 * 0.2), 1}, {9, 400 * (1 - 0.001), 0.5}, {10, 400, 0}};
    double now = 0;
    for (const auto& [atSeconds, risen, alpha] : steps) {
        // The table holds times since the start, but onFrame takes the time since the last call:
        // 5, 3, 1 and 1 seconds.
        picture->onFrame((atSeconds - now) * 1000);
        now = atSeconds;
        EXPECT_NEAR(500 - picture->container()->y(), risen, 1e-6) << atSeconds;
        EXPECT_NEAR(picture->container()->alpha(), alpha, 1e-6) << atSeconds;
    }
    // Without a spawn time the balloon's life never ends on its own.
    EXPECT_EQ(disposals, 0);
    picture->dispose();
    EXPECT_EQ(disposals, 1);
}

TEST_F(PlatformObjects, ATappedBalloonAsksForItsRewardAndPopsInThreeFrames) {
    const auto picture = balloon();
    const auto camera = addCamera();
    drawFrame();
    // The press alone brings the tap; no mouseUp is sent. It lands 10 above the balloon's origin
    // at (300, 500), and the pointer then stays there while the balloon pops.
    send("mouseDown", 300, 500 - 10);
    ASSERT_THAT(delegate->taps, testing::ElementsAre("balloon b1"));

    picture->popMe();
    EXPECT_EQ(picture->container()->childCount(), 1) << "only the pop is left";
    // A picture of the pop lasts 1000/12, about 83 ms. After 186 ms the third is showing, and the
    // next 103 ms take it past the end at 250.
    run(2 * 1000 / 12 + 20);
    EXPECT_FALSE(picture->isDisposed());
    run(1000 / 12 + 20);
    EXPECT_TRUE(picture->isDisposed());
    EXPECT_EQ(disposals, 1);
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), 0);
}

TEST_F(PlatformObjects, AChestFallsUnderAParachuteThatFadesAsItLands) {
    const auto model = make<ChestVO>("c1");
    model->update(0, "2", {});
    const auto chest = make<Chest>(model, true, delegate);
    chest->spawn(root, 200, 50);
    // A falling chest starts above its landing place and ends at 0, whatever y was given to spawn,
    // here 50.
    EXPECT_EQ(chest->container()->y(), -Chest::FALL_ANIMATION_OFFSET);
    ASSERT_TRUE(chest->parachute());
    EXPECT_GT(chest->getWidth(), 0);
    // The picture is raised by half its height, so the click positions in the tests below subtract
    // the same amount to hit its middle.
    EXPECT_DOUBLE_EQ(chest->image()->node()->y(), -chest->image()->texture->height() / 2);
    // Taken now, because the chest no longer has a parachute once it has landed.
    const auto parachute = chest->parachute()->node();
    // The two runs put the landing and the whole fade between 4400 and 5100 ms.
    run(4400);
    EXPECT_NEAR(parachute->alpha(), 1, 1e-6);
    EXPECT_LT(chest->container()->y(), 0);
    run(700);
    EXPECT_NEAR(chest->container()->y(), 0, 1e-6);
    EXPECT_FALSE(chest->parachute());
    EXPECT_TRUE(parachute->isDisposed()) << "the parachute's node and picture hold each other until it is disposed";
    EXPECT_FALSE(chest->isFalling());
    chest->dispose();
}

TEST_F(PlatformObjects, AChestOpensWhenTappedEvenWhileItFalls) {
    const auto model = make<ChestVO>("c2");
    model->update(0, "2", {});
    const auto chest = make<Chest>(model, true, delegate);
    // The fall owns the chest's y, so the platform's holder sets the height.
    const auto holder = addNode(root);
    holder->setY(300);
    chest->spawn(holder, 400, 300);
    addCamera();
    run(2500);
    drawFrame();
    // Worked out after the frame is drawn, as each frame moves the chest; the 300 is the holder's
    // height.
    const double y = 300 + chest->container()->y() - chest->image()->texture->height() / 2;
    click(400, y);
    EXPECT_THAT(delegate->taps, testing::ElementsAre("chest c2"));
    EXPECT_TRUE(chest->isFalling());
    chest->dispose();
    // With the 2500 ms before it, this goes past the end of the fall, so an animation left behind
    // by the disposed chest would still show itself here.
    run(3000);
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), 0);

    // One that was there already stands where it is put.
    const auto standing = make<Chest>(model, false, delegate);
    standing->spawn(root, 100, 50);
    EXPECT_EQ(standing->container()->y(), 50);
    EXPECT_FALSE(standing->parachute());
    standing->dispose();
}

TEST_F(PlatformObjects, APanThatCarriesAChestAlongUnderThePointerDoesNotOpenIt) {
    const auto model = make<ChestVO>("c2");
    model->update(0, "2", {});
    const auto chest = make<Chest>(model, false, delegate);
    const auto holder = addNode(root);
    chest->spawn(holder, 400, 300);
    addCamera();
    drawFrame();
    const double y = 300 - chest->image()->texture->height() / 2;
    // The holder moves as far as the pointer, so both releases are over the chest and only the
    // distance can tell a pan from a tap. Moving 150 gives no tap, while a slip of 9 still counts
    // as one. The holder goes back each time so that the next press finds the chest at 400.
    for (const double pan : {150.0, 9.0}) {
        send("mouseDown", 400, y);
        holder->setX(holder->x() + pan);
        drawFrame();
        send("mouseUp", 400 + pan, y);
        holder->setX(holder->x() - pan);
        drawFrame();
    }
    EXPECT_THAT(delegate->taps, testing::ElementsAre("chest c2"));
    chest->dispose();
}

} // namespace
} // namespace duzeva::game
