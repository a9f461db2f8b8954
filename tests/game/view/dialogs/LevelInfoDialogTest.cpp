/*
 * Opens the level info dialog on a phone-sized screen at the main station and checks that its
 * station buttons stand centred, by comparing the free space on their two sides.
 */
#include "game/view/hud/LevelInfoDialog.h"
#include "GameDialogsFixture.h"
#include "game/model/gui/DialogId.h"
#include "game/model/station/IStationModel.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"

#include <iostream>

namespace duzeva::game {
namespace {

using LevelInfo = GameDialogs;

TEST_F(LevelInfo, TheRowOfStationButtonsStandsCentredHoweverShortItIs) {
    start(true, 1152, 648);
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    // The slots of the row start at its left, so a lone button would stand off to one side.
    open(DialogId::LEVEL_INFO, nullptr);
    ASSERT_TRUE(as<LevelInfoDialog>(topDialog()));
    settle();
    const auto list = control<ui::ListControl>("listStations");
    const int stations = game.stations()->currentStationsCount();
    ASSERT_EQ(list->dataProvider()->length(), stations);
    EXPECT_EQ(control<ui::IBaseControl>("lblChange")->visible(), stations > 1);
    const auto first = list->getRendererPool()[0]->view()->component<ui::Button>("btnStation");
    EXPECT_EQ(first->text(), "1");
    const double left = list->x();
    // The right margin runs from the end of the buttons, x plus lastPageSize(), to the parent's
    // edge. In a parent 1000 wide, a 100 wide row at x 450 leaves 1000 - 550 = 450, equal to the
    // left.
    const double right = list->parent()->width() - (list->x() + list->lastPageSize());
    EXPECT_NEAR(left, right, 1);
    std::cout << "screenshot: " << screenshot("level-info-phone").string() << "\n";
}

} // namespace
} // namespace duzeva::game
