/*
 * Opens the dialogs for using flags and wagons from the player's storage and checks the amounts
 * they let the player pick. A flag's chosen amount goes back to the opener in the view data, while
 * wagons lead on to the assembly screen. For that test a small controller takes the screen's place
 * and records the configuration it was opened with. Reopening a dialog for another item shows that
 * the range and the labels are set afresh.
 */
#include "GameDialogsFixture.h"
#include "game/core/ObjectType.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/view/dialogs/use/UseItemDialog.h"
#include "game/view/dialogs/use/UseWagonDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/Slider.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::Each;
using testing::Eq;
using testing::SizeIs;

/// Stands in for the train assembly screen, and keeps what it was opened with.
class Yard final : public BaseViewController {
public:
    static void describe(ClassBuilder<Yard>& c) {
        c.base<BaseViewController>().view(&Yard::_view, "notEnoughResourcesRow");
    }
    void init() override {
        BaseViewController::init();
        // The cast gives null for data of another type, and that null is still recorded. The count
        // in opened is thus the number of times the screen was opened, whatever it was given.
        opened.push_back(as<ConstructionYardViewConfig>(data()));
    }
    // Static, so a test can read it without finding the controller on screen, and it outlives the
    // controller. It is also shared by all tests in the process, which is why the fixture's
    // destructor empties it.
    static inline std::vector<Ref<ConstructionYardViewConfig>> opened;
};

void registerWithYard(ControllerTables& tables) {
    tables.screens->mapClass<Yard>(ScreenName::CONSTRACTION_YARD);
    registerControllers(tables);
}

/// The use dialogs over items of the sample world in the player's storage.
class UseItems : public GameDialogs {
protected:
    ~UseItems() override { Yard::opened.clear(); }

    template <class T>
    Ref<BaseItemDTO> stored(const char* id, int amount, int forGems, bool excluded = false) {
        const auto definition = game.definition<T>(id);
        serveThumb(definition);
        const auto item = ItemDTOFactoty::createItemRendererDTO(definition, texts);
        item->setLocalizedName(texts->getString(definition->nameLocaKey()));
        item->setOwnerId(ObjectType::PLAYER);
        item->setAmountInStorage(amount);
        item->updateAmountForGems(forGems);
        item->excludeFromStorageCapacity = excluded;
        return item;
    }

    std::string text(const std::string& id) const { return control<ui::IHaveText>(id)->text(); }
    bool shown(const std::string& id) const { return control<ui::IBaseControl>(id)->visible(); }
    bool usable() const { return control<ui::IHaveInteraction>("btnUse")->enabled(); }
    void pressTimes(const std::string& id, int times) {
        for (int i = 0; i < times; ++i) {
            press(id);
        }
    }
};

TEST_F(UseItems, FlagsArePickedFromOneToWhatTheLimitLeavesAndTheAmountIsLeftForTheOpener) {
    start();
    // Twelve flags are in stock but the limit leaves room for 8, so the slider ends at the smaller
    // number. The stock labels still cover all twelve: 2 for gems and 12 - 2 = 10 for materials.
    const auto data = make<UseItemDialogViewData>(stored<FlagDefinition>("1", 12, 2), 1, 8);
    const auto responder = open(DialogId::USE_ITEM, data);
    ASSERT_TRUE(as<UseItemDialog>(topDialog()));
    const auto slider = control<ui::Slider>("sldAmount");
    EXPECT_EQ(slider->min(), 1);
    EXPECT_EQ(slider->max(), 8);
    EXPECT_EQ(text("lblItemCountToUse"), "1");
    EXPECT_EQ(text("lblCaptionLeft"), texts->getString(game.definition<FlagDefinition>("1")->nameLocaKey()));
    EXPECT_EQ(text("lblCaptionProfit"), "");
    EXPECT_EQ(text("lblForMaterials"), "10");
    EXPECT_EQ(text("lblForGems"), "2");
    EXPECT_TRUE(usable());
    // Ten presses go past the end in either direction: 1 + 10 stops at 8, and 8 - 10 stops at 1.
    pressTimes("btnPlus", 10);
    EXPECT_EQ(text("lblItemCountToUse"), "8");
    EXPECT_EQ(slider->value(), 8);
    pressTimes("btnMinus", 10);
    EXPECT_EQ(text("lblItemCountToUse"), "1");
    slider->setValue(5);
    EXPECT_EQ(text("lblItemCountToUse"), "5");
    content->settle();
    std::cout << "screenshot: " << screenshot("use-item-tablet").string() << "\n";

    std::vector<std::string> answers;
    responder->onAction().add(unowned([&](ActionResponder*, const std::string& action) { answers.push_back(action); }));
    press("btnUse");
    settle(2);
    EXPECT_THAT(answers, testing::ElementsAre(ActionResponder::ACTION_YES));
    // The action says no more than yes. The amount travels in the data object, so the opener has
    // to keep hold of it and read resultValue after the answer.
    EXPECT_EQ(data->resultValue, 5);
    EXPECT_FALSE(topDialog());
}

TEST_F(UseItems, NoRoomForFlagsLeavesOnlyClosingAndAReusedDialogKeepsNothingOfTheFirstItem) {
    start(true, 1560, 720);
    // Five flags in stock and a limit of 0: what closes the range here is the limit, not an empty
    // storage.
    const auto first = make<UseItemDialogViewData>(stored<FlagDefinition>("2", 5, 2, true), 1, 0);
    open(DialogId::USE_ITEM, first);
    const auto dialog = topDialog();
    const auto slider = control<ui::Slider>("sldAmount");
    EXPECT_EQ(slider->min(), 0);
    EXPECT_EQ(slider->max(), 0);
    EXPECT_EQ(text("lblItemCountToUse"), "0");
    EXPECT_FALSE(usable());
    press("btnPlus");
    EXPECT_EQ(text("lblItemCountToUse"), "0");
    // Excluded from the capacity, every copy counts as bought with gems.
    EXPECT_FALSE(shown("scForMaterials"));
    EXPECT_EQ(text("lblForGems"), "5");
    content->settle();
    std::cout << "screenshot: " << screenshot("use-item-none-phone").string() << "\n";
    back();
    EXPECT_FALSE(topDialog());
    // Leaving with back must not write an amount, so an opener that reads the data finds 0.
    EXPECT_EQ(first->resultValue, 0);

    const auto second = make<UseItemDialogViewData>(stored<FlagDefinition>("1", 1500, 0), 1, 1500);
    open(DialogId::USE_ITEM, second);
    ASSERT_EQ(topDialog(), dialog);
    // Everything the first item had closed must open again: the range, the button and the
    // materials label, while the gems label goes because none of the 1500 were bought with gems.
    // The slider is the one fetched earlier, as the dialog is the same.
    EXPECT_EQ(slider->min(), 1);
    EXPECT_EQ(slider->max(), 1500);
    EXPECT_TRUE(usable());
    EXPECT_TRUE(shown("scForMaterials"));
    EXPECT_FALSE(shown("scForGems"));
    // The stock label shows the plain number, whereas the chosen count below is grouped as "1
    // 500".
    EXPECT_EQ(text("lblForMaterials"), "1500");
    slider->setValue(1500);
    EXPECT_EQ(text("lblItemCountToUse"), "1 500");
}

TEST_F(UseItems, WagonsGoToTheAssemblyAsManyCopiesAsChosen) {
    start(false, 1280, 800, registerWithYard);
    const auto wagon = game.definition<WagonDefinition>("7");
    open(DialogId::USE_WAGON, make<UseWagonDialogViewData>(stored<WagonDefinition>("7", 5, 0), 1));
    ASSERT_TRUE(as<UseWagonDialog>(topDialog()));
    const auto slider = control<ui::Slider>("sldAmount");
    EXPECT_EQ(slider->min(), 1);
    EXPECT_EQ(slider->max(), 5);
    // A second DTO of the same wagon is made just to read the expected text from it; a wagon
    // without a train type text is expected to show an empty label.
    EXPECT_EQ(text("lblCaptionProfit"), stored<WagonDefinition>("7", 5, 0)->trainTypeText().value_or(""));
    pressTimes("btnMinus", 2);
    EXPECT_EQ(text("lblItemCountToUse"), "1");
    pressTimes("btnPlus", 9);
    EXPECT_EQ(text("lblItemCountToUse"), "5");
    // Two steps down from 5 leave 3 chosen, the number of wagons that the assembly must receive
    // below.
    pressTimes("btnMinus", 2);
    content->settle();
    std::cout << "screenshot: " << screenshot("use-wagon-tablet").string() << "\n";
    press("btnUse");
    settle(2);
    EXPECT_FALSE(topDialog());
    ASSERT_THAT(Yard::opened, SizeIs(1));
    EXPECT_TRUE(Yard::opened[0]->closeAllScreensAfterFinishedTrain);
    // No existing train is passed on, just loose parts: three entries that are all the same
    // definition.
    EXPECT_FALSE(Yard::opened[0]->train);
    EXPECT_THAT(Yard::opened[0]->trainParts, SizeIs(3));
    EXPECT_THAT(Yard::opened[0]->trainParts, Each(Eq(wagon)));

    // Fewer copies than the step: the slider starts at nothing, and closing opens nothing.
    open(DialogId::USE_WAGON, make<UseWagonDialogViewData>(stored<WagonDefinition>("7", 1, 0), 2));
    EXPECT_EQ(slider->min(), 0);
    EXPECT_EQ(slider->max(), 1);
    EXPECT_EQ(text("lblItemCountToUse"), "1");
    press("btnClose");
    settle(2);
    EXPECT_FALSE(topDialog());
    // Still the one entry from the first use, so closing did not open the assembly again.
    EXPECT_THAT(Yard::opened, SizeIs(1));
}

} // namespace
} // namespace duzeva::game
