/*
 * Checks the hit area of a spine component and the flight of a loot icon. The LootFlight fixture
 * starts a loot on the scene's root, and its tests run frames and watch the icon's node. A flight
 * ends by itself after three seconds or earlier through dispose, and the disposal counter shows
 * that both together end it only once.
 */
#include "DrawablesTest.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/loot/Loot.h"
#include "game/view/station/train/DuzevaSpineComponent.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/components/renderable/GSprite.h"

namespace duzeva::game {
namespace {

TEST(DuzevaSpineComponent, IsHitOnItsFootprintEdgesIncluded) {
    const auto spine = make<DuzevaSpineComponent>();
    spine->minWidth = 100;
    spine->minHeight = 40;
    // The footprint is centred on the origin, so 100 by 40 reaches 50 to each side and 20 up and
    // down. 50 still hits and 50.1 misses.
    const struct {
        double x, y;
        bool hit;
    } points[] = {{50, 20, true}, {-50, -20, true}, {0, 0, true}, {50.1, 0, false}, {0, -20.1, false}};
    for (const auto& [x, y, hit] : points) {
        EXPECT_EQ(spine->hitTest(x, y), hit) << x << ", " << y;
    }
    // With inclusive edges the origin would lie on a footprint of size zero, so an empty one has
    // to be ruled out separately.
    spine->minWidth = spine->minHeight = 0;
    EXPECT_FALSE(spine->hitTest(0, 0));
}

class LootFlight : public DrawablesTest {
protected:
    Ref<Loot> fly(int countToEnd = LootVO::FAR_FROM_END) {
        const auto loot = make<Loot>(nullptr, make<LootVO>("5", 10, countToEnd, "loot-1"), nullptr);
        // Connected before the flight starts, so that no disposal goes uncounted.
        loot->onDisposedSignal.add(unowned([this] { ++disposals; }));
        loot->animate(root, 300, 400);
        return loot;
    }

    int disposals = 0;
};

TEST_F(LootFlight, TheLastItemsOfARideAreTinted) {
    EXPECT_EQ(Loot::tintOf(1), 0xD30303U);
    EXPECT_EQ(Loot::tintOf(2), 0xFF9900U);
    EXPECT_EQ(Loot::tintOf(LootVO::FAR_FROM_END), 0xFFFFFFU);
    const auto loot = fly(1);
    EXPECT_EQ(loot->image()->node()->color(), 0xD30303);
    loot->dispose();
}

TEST_F(LootFlight, RisesFadesInItsLastHalfSecondAndEndsOnceAfterThreeSeconds) {
    const auto loot = fly();
    const auto icon = loot->image()->node();
    // The fade covers 2500 to 3000 ms: alpha is still 1 here, and about half after the next 250
    // ms.
    run(2500);
    EXPECT_NEAR(icon->alpha(), 1, 1e-6);
    // Y grows downwards, so the icon has risen by more than 250 units from its start at 400.
    EXPECT_LT(icon->y(), 400 - 250);
    EXPECT_LT(icon->x(), 300);
    run(250);
    EXPECT_NEAR(icon->alpha(), 0.5, 0.05);
    run(300);
    EXPECT_TRUE(loot->isDisposed());
    EXPECT_FALSE(icon->parent());
    // The flight has already ended itself. A second dispose must not send the signal again.
    loot->dispose();
    EXPECT_EQ(disposals, 1);
}

TEST_F(LootFlight, AnEndUnderThePointerGivesBackTheButtonCount) {
    const auto loot = fly();
    const int before = ui::ZentileFramework::buttonsOver();
    // No mouse-out follows, so dispose itself has to give the count back. The counter is shared,
    // and would otherwise stay one too high.
    loot->image()->node()->onMouseOver.dispatch(nullptr);
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), before + 1);
    loot->dispose();
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), before);
}

TEST_F(LootFlight, AMaterialWithoutAnIconInThePackageShowsItsPictureOnceLoaded) {
    // The picture must be on the server before the flight asks for it. The texture stays null
    // until settle lets the load finish.
    serve("mat/5.png", std::string(host::viewAsText(host::Image(64, 64).encodePng())));
    const auto loot = fly();
    EXPECT_FALSE(loot->image()->texture);
    settle();
    ASSERT_TRUE(loot->image()->texture);
    EXPECT_EQ(loot->image()->texture->z2d_nativeWidth, 64);
    loot->dispose();
}

} // namespace
} // namespace duzeva::game
