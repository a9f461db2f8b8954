/*
 * Opens the sell dialog over a locomotive DTO and checks the range of its slider, the price and
 * what a sale does to the player's storage. The DTO feeds what the dialog shows, while the sale is
 * checked in the storage model, so the selling test fills both with the same numbers. The second
 * test reopens the dialog for an item with no copies left, to show that the range, price and stock
 * labels of the earlier item are gone.
 */
#include "game/view/dialogs/sell/SellItemDialog.h"
#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/gui/DialogId.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/Slider.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The sell dialog over copies of a locomotive of the sample world that lie in the player's storage.
class SellItem : public GameDialogs {
protected:
    // Fills in a DTO without touching the storage model; a test that sells has to add the same
    // copies there itself. The amount is the whole stock and forGems the part of it bought with
    // gems, so 7 and 2 show as 5 for materials and 2 for gems.
    Ref<BaseItemDTO> stored(const char* locomotiveId, int amount, int forGems, double sellPrice) {
        const auto definition = game.definition<LocomotiveDefinition>(locomotiveId);
        serveBuilt(ResourcesIdsFactory::getTrainPartThumbResourceId(definition));
        const auto item = ItemDTOFactoty::createItemRendererDTO(definition, texts);
        item->setLocalizedName(texts->getString(definition->nameLocaKey()));
        item->setOwnerId(ObjectType::PLAYER);
        item->setAmountInStorage(amount);
        item->updateAmountForGems(forGems);
        item->setSellPrice(sellPrice);
        return item;
    }

    std::string text(const std::string& id) const { return control<ui::IHaveText>(id)->text(); }
    bool shown(const std::string& id) const { return control<ui::IBaseControl>(id)->visible(); }
};

TEST_F(SellItem, PicksFromOneToTheStockAndSellsThroughTheStorage) {
    start();
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "1", 7, 2);
    open(DialogId::SELL_ITEM, make<SellItemDialogViewData>(stored("1", 7, 2, 2.5), 1));
    ASSERT_TRUE(as<SellItemDialog>(topDialog()));
    const auto slider = control<ui::Slider>("sldAmount");
    EXPECT_EQ(slider->min(), 1);
    EXPECT_EQ(slider->max(), 7);
    EXPECT_EQ(text("lblItemCountToSell"), "1");
    EXPECT_EQ(text("lblCaptionLeft"), texts->getString(game.definition<LocomotiveDefinition>("1")->nameLocaKey()));
    EXPECT_EQ(text("lblForMaterials"), "5");
    EXPECT_EQ(text("lblForGems"), "2");
    EXPECT_TRUE(shown("scForMaterials"));
    EXPECT_TRUE(shown("scForGems"));
    // Ten steps up from 1 would reach 11, so the count has to stop at the stock of 7.
    for (int i = 0; i < 10; ++i) {
        press("btnPlus");
    }
    EXPECT_EQ(text("lblItemCountToSell"), "7");
    press("btnMinus");
    slider->setValue(3);
    // 7.5 is rounded up.
    EXPECT_EQ(text("lblCoinsCount"), "8");
    content->settle();
    std::cout << "screenshot: " << screenshot("sell-item-tablet").string() << "\n";

    slider->setValue(4);
    // Empties the task list, so that the list read after the sale holds just what the sale added.
    game.takeTasks();
    press("btnSell");
    settle(2);
    EXPECT_FALSE(topDialog());
    // Four of the seven copies were sold, which leaves 3.
    EXPECT_EQ(game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "1")->amountInStorage(), 3);
    EXPECT_THAT(game.takeTasks(), ElementsAre(HasSubstr("shop/sell_object_from_storage")));
}

TEST_F(SellItem, AnEmptyStockOffersNothingAfterAFullOne) {
    start(true, 1560, 720);
    // The first item sets the slider to 12 and the price to 12 * 1500 = 18 000, values that would
    // stand out if the next opening kept them.
    open(DialogId::SELL_ITEM, make<SellItemDialogViewData>(stored("3", 12, 0, 1500), 1));
    const auto dialog = topDialog();
    control<ui::Slider>("sldAmount")->setValue(12);
    EXPECT_EQ(text("lblCoinsCount"), "18 000");
    press("btnClose");
    settle(2);

    open(DialogId::SELL_ITEM, make<SellItemDialogViewData>(stored("1", 0, 0, 300), 1));
    ASSERT_EQ(topDialog(), dialog);
    const auto slider = control<ui::Slider>("sldAmount");
    // With no stock the lower end drops from 1 to 0 too. Otherwise the slider would offer one copy
    // that the player doesn't have.
    EXPECT_EQ(slider->min(), 0);
    EXPECT_EQ(slider->max(), 0);
    EXPECT_EQ(text("lblItemCountToSell"), "0");
    EXPECT_EQ(text("lblCoinsCount"), "0");
    EXPECT_FALSE(control<ui::IHaveInteraction>("btnSell")->enabled());
    EXPECT_FALSE(shown("scForMaterials"));
    EXPECT_FALSE(shown("scForGems"));
    // With both ends at 0 there is no step to take, so the count stays where it is.
    press("btnPlus");
    EXPECT_EQ(text("lblItemCountToSell"), "0");
    content->settle();
    std::cout << "screenshot: " << screenshot("sell-item-empty-phone").string() << "\n";
}

} // namespace
} // namespace duzeva::game
