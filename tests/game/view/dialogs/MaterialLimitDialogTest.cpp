/*
 * Opens the material limit dialog twice, first for a full stock and then for one with a little
 * room left, and checks its state, message and material name. The second opening reuses the first
 * dialog, so each of these has to be set afresh.
 */
#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/view/dialogs/materials/MaterialLimitReachedInfoDialog.h"
#include "ui/base/ControlInterfaces.h"

#include <iostream>

namespace duzeva::game {
namespace {

TEST_F(GameDialogs, AWarningAfterTheCapSaysHowMuchMoreFitsAndNotThatItIsFull) {
    start();
    const auto full = open(DialogId::MATERIAL_LIMIT_REACHED,
                           make<MaterialLimitReachedInfoDialogDTO>(MaterialId::GOLD, MaterialMaximumCapLevel::LEVEL4));
    const auto dialog = topDialog();
    ASSERT_TRUE(as<MaterialLimitReachedInfoDialog>(dialog));
    EXPECT_EQ(dialog->mainView()->currentState(), MaterialLimitReachedInfoDialog::STATE_MAX);
    EXPECT_EQ(control<ui::IHaveText>("lblMessage")->text(),
              "Your stock has reached its limit. Use or sell some, or whatever comes in is lost.");
    EXPECT_EQ(control<ui::IHaveText>("lblMaterialName")->text(), "Gold");
    std::cout << "screenshot: " << screenshot("material-limit-tablet").string() << "\n";
    press("btnConfirm");
    settle(2);
    EXPECT_FALSE(topDialog());

    // The third argument is the room that is left. With 12.5 the dialog takes its default state
    // and names that amount in the message; the first opening, which passed none, took the state
    // for a full stock.
    open(DialogId::MATERIAL_LIMIT_REACHED,
         make<MaterialLimitReachedInfoDialogDTO>("5", MaterialMaximumCapLevel::LEVEL2, 12.5));
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->mainView()->currentState(), MaterialLimitReachedInfoDialog::STATE_DEFAULT);
    EXPECT_EQ(control<ui::IHaveText>("lblMessage")->text(),
              "Your stock is nearly at its limit. Only 12.5 more fit; whatever comes beyond that is lost.");
    EXPECT_EQ(control<ui::IHaveText>("lblMaterialName")->text(), "Wood");
}

} // namespace
} // namespace duzeva::game
