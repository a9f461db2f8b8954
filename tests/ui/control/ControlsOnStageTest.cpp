#include "support/ui/BackendTest.h"
#include "ui/control/button/Button.h"
#include "ui/control/scroller/Scroller.h"

namespace duzeva::ui {
namespace {

using ControlsOnStage = BackendTest;

TEST_F(ControlsOnStage, AButtonInAScrollerTakesATapButNotADrag) {
    show(R"(<Group width="800" height="600"><Scroller id="scroller" width="300" height="600" dragEnabled="true">
        <Button id="button" width="900" height="600" skin="@blue"/></Scroller></Group>)");
    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));

    host.input.click({100, 300});
    host.run(100);
    EXPECT_EQ(triggers, 1);

    host.input.drag({250, 300}, {50, 300});
    host.run(200);
    EXPECT_GE(get<Scroller>("scroller")->scrollPosition(), 150);
    EXPECT_EQ(triggers, 1);
}

} // namespace
} // namespace duzeva::ui
