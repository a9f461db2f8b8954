/*
 * Clicks a small box under several device scales and checks that the pointer position in UI
 * coordinates stays the same.
 */
#include "support/ui/BackendTest.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/touch/TouchManager.h"
#include "ui/util/UIUtils.h"

namespace duzeva::ui {
namespace {

class PointerInUI : public BackendTest {
protected:
    // The touch manager is a shared instance, created before a view is shown and reset after the
    // test.
    PointerInUI() { TouchManager::getInstance(); }
    ~PointerInUI() override { TouchManager::reset(); }
};

TEST_F(PointerInUI, IsWhereThePressedControlLiesAtAnyDeviceScale) {
    show(R"(<Group width="400" height="300">
        <Group id="spot" x="98" y="48" width="4" height="4" skin="@blue"/></Group>)");
    int presses = 0;
    get<UIGroup>("spot")->interaction()->onMouseDown().add(unowned([&] { ++presses; }));

    for (const float scale : {1.0F, 2.0F, 0.5F}) {
        framework->setDeviceScale(scale);
        host.run(100);
        // The box spans 98 to 102 and 48 to 52, so its centre is (100, 50). At scale 2 the click
        // goes to (200, 100) and must be reported as (100, 50) again.
        host.click(100 * scale, 50 * scale);
        host.run(100);
        const zentile::GPoint pointer = UIUtils::mouseInUI(framework);
        EXPECT_NEAR(pointer.x, 100, 0.01) << scale;
        EXPECT_NEAR(pointer.y, 50, 0.01) << scale;
    }
    EXPECT_EQ(presses, 3);
}

} // namespace
} // namespace duzeva::ui
