/*
 * Plays the purchase, storage and selling dialogs as a player would and checks their texts,
 * states, answers and results. A test builds view data, opens the dialog with it, presses buttons
 * and then reads the outcome: the action that the responder reports, and the values that arrive in
 * the data or in the game. Several tests open the same dialog more than once and require the same
 * controller object again, so whatever one showing leaves behind would appear in the next. The
 * last test counts objects over repeated openings.
 */
#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/player/Player.h"
#include "game/model/settings/SettingsViewData.h"
#include "game/model/shop/ShopViewData.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/dialogs/buy/BuyMoreDialog.h"
#include "game/view/dialogs/sell/SellMaterialDialog.h"
#include "game/view/dialogs/storage/BuyAdditionalDialog.h"
#include "runtime/Json.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/Slider.h"
#include "ui/control/button/Button.h"

#include <gmock/gmock.h>

#include <functional>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* NAILS = "6";
constexpr const char* CRYSTALS = "12";

/// Remembers the last answer of an opening.
struct Answer {
    // The handler holds a plain pointer to this object, so an Answer stays where it was built and
    // must outlive the presses it is to record. It hears only actions fired after its
    // construction.
    explicit Answer(ActionResponder* responder) {
        responder->onAction().add(
            unowned([this](ActionResponder*, const std::string& action) { actions.push_back(action); }));
    }
    // Keeps the actions in order, so that ElementsAre with one entry also proves that nothing was
    // answered twice.
    std::vector<std::string> actions;
};

std::string textOf(const Ref<BaseViewController>& dialog, const std::string& id) {
    return dialog->mainView()->component<ui::IHaveText>(id)->text();
}

TEST_F(GameDialogs, TheGemQuestionNamesTheMaterialOfEachShowingAlone) {
    start();
    const auto first = open(DialogId::BUY_FOR_GEMS_CONFIRM, make<BuyForGemsConfirmDTO>(MaterialId::GEM, 25));
    const auto dialog = topDialog();
    EXPECT_EQ(textOf(dialog, "lblAmount"), "25");
    EXPECT_EQ(textOf(dialog, "lblInfoText"), "This will be paid with your Gems.");
    Answer firstAnswer(first);
    press("btnClose");
    EXPECT_THAT(firstAnswer.actions, ElementsAre(ActionResponder::ACTION_CLOSE));
    settle(2);

    const auto second = open(DialogId::BUY_FOR_GEMS_CONFIRM, make<BuyForGemsConfirmDTO>(CRYSTALS, 12.5));
    // The controller is reused, so the amount and the texts must be written anew for each opening;
    // 12.5 also shows that a fraction is not rounded away.
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(textOf(dialog, "lblAmount"), "12.5");
    EXPECT_EQ(textOf(dialog, "lblInfoTextQuestion"), "Do you want to spend your Crystals?");
    Answer secondAnswer(second);
    press("btnConfirm");
    EXPECT_THAT(secondAnswer.actions, ElementsAre(ActionResponder::ACTION_YES));
}

TEST_F(GameDialogs, BuyingMoreCountsInWholeUnitsWithinTheMaximumAndTotalsEachMaterial) {
    start();
    serveBuilt(ResourcesIdsFactory::getTrainPartThumbResourceId(game.definition<LocomotiveDefinition>("2")));
    // Locomotive 2 costs 900 gold and 60 wood.
    const auto data = make<BuyMoreDialogViewData>(game.definition<LocomotiveDefinition>("2"), 12,
                                                  game.definition<PriceDefinition>("2"), BuyMoreLimit::Storage);
    const auto responder = open(DialogId::BUY_MORE, data);
    const auto dialog = topDialog();
    ASSERT_TRUE(as<BuyMoreDialog>(dialog));
    EXPECT_EQ(dialog->mainView()->currentState(), BuyMoreDialog::STATE_TWO_MATERIALS);
    EXPECT_EQ(textOf(dialog, "lblItemCountToBuy"), "1");
    EXPECT_EQ(textOf(dialog, "lblProgress"), "1 of 12");
    EXPECT_EQ(textOf(dialog, "lblLimit"), "Your storage has room for 12 more.");
    // The count starts at 1, so eleven presses reach 12 and the last four must change nothing.
    for (int i = 0; i < 15; ++i) {
        press("btnPlus");
    }
    EXPECT_EQ(textOf(dialog, "lblItemCountToBuy"), "12");
    // Twelve locomotives cost 12 × 900 = 10 800 gold and 12 × 60 = 720 wood; a space parts the
    // thousands.
    EXPECT_EQ(textOf(dialog, "lblNumber0"), "10 800");
    EXPECT_EQ(textOf(dialog, "lblNumber1"), "720");
    const auto slider = control<ui::Slider>("sldAmount");
    EXPECT_EQ(slider->value(), 12);
    // The knob, drawn 9 units inside its touch target, reaches the track's right end at the maximum, as its left end
    // at the minimum.
    const auto& knob = slider->thumbButton();
    // At 12 the touch target's right edge lies 9 beyond the track's width, and at 1 its x is -9:
    // the target overhangs the track at both ends, while the drawn knob does not.
    EXPECT_DOUBLE_EQ(knob->x() + knob->width() - 9, slider->width());
    slider->setValue(1);
    EXPECT_DOUBLE_EQ(knob->x() + 9, 0);
    slider->setValue(7);
    EXPECT_EQ(textOf(dialog, "lblProgress"), "7 of 12");
    content->settle();
    std::cout << "screenshot: " << screenshot("buy-more-tablet").string() << "\n";
    Answer answer(responder);
    press("btnBuy");
    EXPECT_THAT(answer.actions, ElementsAre(ActionResponder::ACTION_YES));
    // The responder carries only the action; the count travels back in the view data that the
    // opener still holds.
    EXPECT_EQ(data->resultValue, 7);
    settle(2);

    // Shown again for a price of one material, it starts at one and shows only that material.
    const auto gems = make<BuyMoreDialogViewData>(game.definition<LocomotiveDefinition>("3"), 3,
                                                  game.definition<PriceDefinition>("3"));
    const auto again = open(DialogId::BUY_MORE, gems);
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->mainView()->currentState(), BuyMoreDialog::STATE_ONE_MATERIAL);
    EXPECT_EQ(textOf(dialog, "lblItemCountToBuy"), "1");
    EXPECT_EQ(textOf(dialog, "lblLimit"), "") << "nothing is said of a limit that the opener did not tell";
    EXPECT_EQ(textOf(dialog, "lblNumber0"), "15");
    EXPECT_FALSE(dialog->mainView()->component<ui::IBaseControl>("lblNumber1")->visible());
    press("btnMinus");
    EXPECT_EQ(textOf(dialog, "lblItemCountToBuy"), "1");
    Answer closed(again);
    press("btnClose");
    EXPECT_THAT(closed.actions, ElementsAre(ActionResponder::ACTION_CLOSE));
    // Closing without a purchase leaves the result at 0, which cannot be mistaken for a chosen
    // count, because that is at least 1.
    EXPECT_EQ(gems->resultValue, 0);
}

TEST_F(GameDialogs, AFullStorageOffersEachPriceWithItsLockAndAnswersTheChosenOne) {
    start(true, 1560, 720);
    // Price 2 asks 900 gold and 60 wood from level 2; price 3 asks 15 gems from level 3.
    const auto materials = game.definition<PriceDefinition>("2");
    const auto gems = game.definition<PriceDefinition>("3");
    // Material 5 is wood. All 60 of the price are missing, which disables the buy button although
    // the level allows the purchase.
    const auto missing = make<MaterialsCollection>();
    missing->addMaterial("5", 60);
    const auto owner = make<MaterialsCollection>();
    // The last argument is the player's level: 2 meets the level 2 of the materials price but not
    // the level 3 of the gems price, so just one of the two locks shows.
    const auto both = make<BuyAdditionalDialogDTO>(gems, materials, missing, owner, 2);
    const auto responder = open(DialogId::STORAGE_CAPACITY_REACHED, both);
    const auto dialog = topDialog();
    ASSERT_TRUE(as<BuyAdditionalDialog>(dialog));
    EXPECT_EQ(dialog->mainView()->currentState(), "default");
    const auto lockOf = [&](const char* id) { return dialog->mainView()->component<ui::IBaseControl>(id)->visible(); };
    EXPECT_FALSE(lockOf("scLockedMaterial"));
    EXPECT_TRUE(lockOf("scLockedGems"));
    EXPECT_EQ(textOf(dialog, "lblLevelGems"), "Needs level 3");
    std::cout << "screenshot: " << screenshot("storage-full-phone").string() << "\n";
    const auto buyButtonOf = [&](const char* nested, const char* id) {
        return dialog->mainView()->component<ui::NestedView>(nested)->component<ui::Button>(id);
    };
    // A missing material and a missing level show differently: the button stays visible but
    // disabled in the first case, and is hidden in the second.
    EXPECT_FALSE(buyButtonOf("cfcBuyForMaterial", "btnBuy")->enabled()) << "Wood is missing";
    EXPECT_FALSE(buyButtonOf("cfcBuyForGems", "btnBuyForGems")->visible()) << "Locked";

    Answer answer(responder);
    press("btnClose");
    EXPECT_THAT(answer.actions, ElementsAre(ActionResponder::ACTION_CLOSE));
    settle(2);

    // At level 1 both options are locked.
    open(DialogId::STORAGE_CAPACITY_REACHED, make<BuyAdditionalDialogDTO>(gems, materials, nullptr, owner, 1))->close();
    // The showing is already closed: the locks are read from the controller held in dialog, which
    // keeps the state of its last showing. Both locks are left on, so the next showing has to
    // clear the one of its absent option.
    EXPECT_TRUE(lockOf("scLockedMaterial"));
    EXPECT_TRUE(lockOf("scLockedGems"));
    settle(2);

    // Shown again with the gems alone, the materials option shows no lock of the earlier showing.
    const auto onlyGems = make<BuyAdditionalDialogDTO>(gems, nullptr, nullptr, owner, 1);
    const auto second = open(DialogId::STORAGE_CAPACITY_REACHED, onlyGems);
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_FALSE(dialog->mainView()->component<ui::IBaseControl>("cfcBuyForMaterial")->visible());
    EXPECT_FALSE(lockOf("scLockedMaterial"));
    EXPECT_TRUE(lockOf("scLockedGems"));
    second->close();
    settle(2);

    const auto onlyMaterials = make<BuyAdditionalDialogDTO>(nullptr, materials, nullptr, owner, 5);
    const auto third = open(DialogId::STORAGE_CAPACITY_REACHED, onlyMaterials);
    EXPECT_EQ(dialog->mainView()->currentState(), BuyAdditionalDialog::STATE_ONE);
    EXPECT_FALSE(dialog->mainView()->component<ui::IBaseControl>("cfcBuyForGems")->visible());
    EXPECT_FALSE(lockOf("scLockedGems"));
    Answer bought(third);
    // This btnBuy lies in a nested view, so it is triggered through that view and not with
    // press(), which asks the dialog's main view.
    buyButtonOf("cfcBuyForMaterial", "btnBuy")->onTriggered().dispatch();
    EXPECT_THAT(bought.actions, ElementsAre(ActionResponder::ACTION_YES));
    // ACTION_YES does not name the price, so the id of the chosen one comes back in the data.
    EXPECT_EQ(onlyMaterials->resultPriceId, "2");
}

TEST_F(GameDialogs, SellingMaterialStepsByTenUpToAllAndCreditsTheGold) {
    start(true, 1560, 720);
    game.materials()->setPlayerMaterial(NAILS, 250);
    // The sample's nails sell for 3 gold each.
    const auto nails = game.definition<MaterialDefinition>(NAILS);
    open(DialogId::SELL_MATERIAL, make<SellMaterialDialogViewData>(ObjectType::PLAYER, NAILS, nails));
    const auto dialog = topDialog();
    ASSERT_TRUE(as<SellMaterialDialog>(dialog));
    EXPECT_EQ(textOf(dialog, "lblTotalCount"), "250");
    // With 250 in stock the count starts at one step of ten, worth 10 × 3 = 30 gold, and that step
    // is also the lower bound.
    EXPECT_EQ(textOf(dialog, "lblItemCountToSell"), "10");
    EXPECT_EQ(textOf(dialog, "lblCoinsCount"), "30");
    press("btnMinus");
    EXPECT_EQ(textOf(dialog, "lblItemCountToSell"), "10");
    // From 10, twenty-four presses reach 250; the other six must not pass the stock.
    for (int i = 0; i < 30; ++i) {
        press("btnPlus");
    }
    EXPECT_EQ(textOf(dialog, "lblItemCountToSell"), "250");
    EXPECT_EQ(textOf(dialog, "lblCoinsCount"), "750");
    std::cout << "screenshot: " << screenshot("sell-material-phone").string() << "\n";
    // Takes the tasks gathered so far out of the queue, so that the check below sees only what the
    // sale adds.
    game.takeTasks();
    const double gold = game.amount(MaterialId::GOLD);
    press("btnSell");
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 750);
    EXPECT_EQ(game.amount(NAILS), 0);
    const auto tasks = game.takeTasks();
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_THAT(tasks[0], testing::StartsWith("material/sell "));
    // The sale does not close the dialog: it moves on to the share offer, so closing takes a press
    // of its own.
    EXPECT_EQ(dialog->mainView()->currentState(), SellMaterialDialog::STATE_PUBLISH);
    // The share offer shows what is left, not what there was.
    EXPECT_EQ(textOf(dialog, "lblTotalCount"), "0");
    EXPECT_EQ(textOf(dialog, "lblText"), "You sold your Nails. Tell your friends how well the Nails trade goes!");
    std::cout << "screenshot: " << screenshot("sell-material-sold-phone").string() << "\n";
    press("btnClose");
    settle(2);

    // Opened again for a smaller stock, it begins again at a step of one.
    game.materials()->setPlayerMaterial("5", 40);
    open(DialogId::SELL_MATERIAL,
         make<SellMaterialDialogViewData>(ObjectType::PLAYER, "5", game.definition<MaterialDefinition>("5")));
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->mainView()->currentState(), SellMaterialDialog::STATE_DEFAULT);
    EXPECT_EQ(textOf(dialog, "lblTotalCount"), "40");
    EXPECT_EQ(textOf(dialog, "lblItemCountToSell"), "1");
    // A stock of 40 gives a step of one, so the price shown is that of a single wood, 2 gold.
    EXPECT_EQ(textOf(dialog, "lblCoinsCount"), "2");
    EXPECT_EQ(textOf(dialog, "lblCaptionLeft"), "Wood");
}

// No tap reaches the first two on this desktop, and the game opens the last once for each contractor whose time is
// over, so they are opened as their commands would open them: after the first opening, a hundred more leave nothing
// more behind.
TEST_F(GameDialogs, AHundredMoreOpeningsOfTheDialogsThatNoScriptOpensAgainAndAgainKeepNoMoreObjects) {
    // The data comes from a function so that each opening gets its own object; view data kept by
    // earlier openings would then show up as a rise.
    struct Case {
        const char* dialogId;
        std::function<Ref<IViewData>()> data;
    };
    const auto accounts = [] {
        const auto other = make<Player>(parseJson(R"({"first_name": "Cy", "last_name": "Dee", "level": "7"})"));
        return make<ConnectDialogViewData>(parseJson(R"({"player": {"first_name": "Al", "level": 25}})"), other);
    };
    start();
    for (const Case& c :
         {Case{DialogId::NOTIFICATIONS_INFO, [] { return Ref<IViewData>(); }}, Case{DialogId::CONNECT, accounts},
          Case{DialogId::CONTRACTOR_EXPIRED, [] { return Ref<IViewData>(); }}}) {
        SCOPED_TRACE(c.dialogId);
        // The result is compared with the empty string, so a failure prints the risen classes with
        // their counts.
        EXPECT_EQ(risesOverReopenings([&] {
                      open(c.dialogId, c.data());
                      // A failed ASSERT leaves only the lambda, so it ends that one round and not
                      // the counting around it.
                      ASSERT_TRUE(topDialog());
                      back();
                      ASSERT_FALSE(topDialog());
                  }),
                  "");
    }
}

} // namespace
} // namespace duzeva::game
