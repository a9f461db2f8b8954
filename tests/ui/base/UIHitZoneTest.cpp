/*
 * Checks which events a UIHitZone reports, and in what order, for clicks, faked input, pausing,
 * disposal and the wheel. Handlers from listen() append words to one log, which heard() returns
 * and empties, so an expectation covers only what happened since the one before.
 */
#include "support/ui/HeadlessUI.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui {
namespace {

class HitZones : public headless::UITest {
protected:
    // A zone that ends under the pointer reports that it was left, so it has to end before the log does.
    ~HitZones() override {
        // Null after the test in which the box disposes itself.
        if (box) {
            box->dispose();
        }
    }

    void listen() {
        zone->onMouseOver().add(unowned([this] { log += "over "; }));
        zone->onMouseOut().add(unowned([this] { log += "out "; }));
        zone->onMouseDown().add(unowned([this] { log += "down "; }));
        zone->onMouseUp().add(unowned([this] { log += "up "; }));
        zone->onTriggered().add(unowned([this] { log += "triggered "; }));
    }

    std::string heard() { return std::exchange(log, {}); }

    Ref<UIControl> box = addBox(100, 40);
    Ref<UIHitZone> zone = box->interaction();
    std::string log;
};

TEST_F(HitZones, OnATouchScreenAReleaseAlsoLeaves) {
    framework->upEqualsOut = true;
    listen();
    click(box);
    EXPECT_EQ(heard(), "over down up triggered out ");
}

TEST_F(HitZones, WithAMouseThePointerStaysOver) {
    listen();
    click(box);
    EXPECT_EQ(heard(), "over down up triggered ");
}

TEST_F(HitZones, AControlMayDisposeItselfInItsOwnClick) {
    framework->upEqualsOut = true;
    const Weak<UIControl> observed = box;
    // Registered before listen(), so the box is gone before the logging handler's turn and
    // "triggered" is missing, while "out" is still heard. The exchange empties the member first,
    // which keeps the destructor from disposing twice.
    zone->onTriggered().add(unowned([this] { std::exchange(box, nullptr)->dispose(); }));
    listen();
    click(box);
    EXPECT_EQ(heard(), "over down up out ");
    EXPECT_EQ(framework->onMouseUp().numListeners(), 0);
    runFrames();
    // The fixture still holds the zone, so this also shows that a zone does not keep its control
    // alive.
    EXPECT_FALSE(observed);
}

TEST_F(HitZones, PausingEndsAPressWithoutTriggeringAndBlocksInput) {
    listen();
    zone->fakeDown();
    // A second press without a release is not reported.
    zone->fakeDown();
    EXPECT_EQ(heard(), "over down ");
    box->setEnabled(false);
    EXPECT_EQ(heard(), "out up ");

    click(box);
    zone->fakeDown();
    zone->fakeUp();
    zone->fakeTriggered();
    // Input that arrived while disabled is dropped, not replayed here.
    box->setEnabled(true);
    EXPECT_EQ(heard(), "");
    zone->fakeUp();
    EXPECT_EQ(heard(), "up out ");
}

TEST_F(HitZones, TheWheelReachesEveryZoneUnderThePointerLatestFirst) {
    const Ref larger = addBox(200, 200);
    zone->onMouseWheel().add(unowned([this](int delta) { log += "small" + std::to_string(delta); }));
    larger->interaction()->onMouseWheel().add(unowned([this] { log += "large "; }));
    framework->setDeviceScale(2);

    // At a device scale of 2 this is (100, 40), the box's far corner, which still counts as
    // inside; 201 becomes 100.5 and misses.
    engine->pointer(zentile::GMouseInputType::MOUSE_WHEEL, 200, 80, false, -3);
    EXPECT_EQ(heard(), "large small-3");
    engine->pointer(zentile::GMouseInputType::MOUSE_WHEEL, 201, 80, false, 1);
    EXPECT_EQ(heard(), "large ");
    larger->dispose();
    engine->pointer(zentile::GMouseInputType::MOUSE_WHEEL, 0, 0, false, 1);
    EXPECT_EQ(heard(), "small1");
}

} // namespace
} // namespace duzeva::ui
