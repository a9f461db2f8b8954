/*
 * Posts the events that open screens and dialogs around the player and checks what the recording
 * GUI was given, along with storage, trains and tasks. The storage holds five of each of two
 * wagons, which the yard tests book out and back in. Opening a train in the yard or the
 * international screen depends on conditions, and the tests cover the cases where one is not met.
 * The screens and dialogs are not drawn; their ids and view data are compared.
 */
#include "game/definitions/ITrain.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// The construction yard, the international screens, the location and the item in use.
class PlayerScreens : public Test {
protected:
    // The location has to be defined before the game starts. Both wagons are put into storage,
    // which stored() relies on, since it uses the storage item without checking for null.
    PlayerScreens() {
        game.definitions.add(ObjectType::LOCATION, {{"id", "SK"}, {"country_iso", "SK"}});
        game.start();
        game.storage()->addItem("player", "wagon", "timber", 5);
        game.storage()->addItem("player", "wagon", "coach", 5);
    }

    Ref<TrainPartDefinition> part(const char* id) const { return game.definition<WagonDefinition>(id); }

    // Posts one yard event with the parts it concerns. A part listed twice counts twice, and
    // clearing passes an empty list.
    void book(const char* type, std::vector<Ref<TrainPartDefinition>> parts) {
        const auto event = make<ConstructionYardEvent>(type);
        event->trainParts = std::move(parts);
        game.dispatch(event);
    }

    int stored(const char* id) const {
        return game.storage()->getStorageItem("player", "wagon", id)->amountInStorage();
    }

    StationGame game;
};

// Booking two timber and one coach leaves 5 - 2 = 3 and 5 - 1 = 4 in storage, and the used
// capacity goes up by 3, one for each part in the yard. Returning the two timber brings it down to
// 1 above the start, and clearing releases the last one.
TEST_F(PlayerScreens, PartsInTheYardLeaveTheStorageButKeepTheirRoomUntilItCloses) {
    const auto used = [this] { return game.storage()->getStorage("player")->capacityUsed(); };
    const int before = used();
    book(ConstructionYardEvent::ADD_TRAIN_PARTS, {part("timber"), part("coach"), part("timber")});
    EXPECT_EQ(stored("timber"), 3);
    EXPECT_EQ(stored("coach"), 4);
    EXPECT_EQ(used(), before + 3);
    book(ConstructionYardEvent::REMOVE_TRAIN_PARTS, {part("timber"), part("timber")});
    EXPECT_EQ(stored("timber"), 5);
    EXPECT_EQ(used(), before + 1);
    book(ConstructionYardEvent::CLEAR_USED_ITEMS, {});
    EXPECT_EQ(used(), before);
}

// Opening the yard changes the train's type, so the type it had is passed on in the screen's data.
// It must be read before the change, or the screen could not tell that the train was local.
TEST_F(PlayerScreens, ATrainOpenedInTheYardHandsTheScreenItsFormerType) {
    const auto train = game.assemble(TrainType::LOCAL);
    game.dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, train->uid()));
    ASSERT_THAT(game.gui()->screens, SizeIs(1));
    EXPECT_EQ(game.gui()->screens[0].id, ScreenName::CONSTRACTION_YARD);
    EXPECT_EQ(cast<ConstructionYardViewConfig>(game.gui()->screens[0].data)->trainType, TrainType::LOCAL);
    EXPECT_NE(train->trainType(), TrainType::LOCAL);
}

// The train may change its type only once the screen can be opened. The second event names no
// train at all and must be harmless too, since the screen is missing in both cases.
TEST_F(PlayerScreens, WithoutAYardScreenATrainStaysWhereItIs) {
    game.gui()->missingScreens.insert(ScreenName::CONSTRACTION_YARD);
    const auto train = game.assemble(TrainType::LOCAL);
    game.dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, train->uid()));
    game.dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD));
    EXPECT_THAT(game.gui()->screens, IsEmpty());
    EXPECT_EQ(train->trainType(), TrainType::LOCAL);
}

// With no international slots the shop opens at the extension type that adds them, and the
// international screen stays closed. The event tells the shop which type to show, and no dialog
// comes in between.
TEST_F(PlayerScreens, ATrainWithoutAnInternationalSlotGoesToTheShopFirst) {
    std::vector<std::string> shops;
    game.context->dispatcher()->addEventListener(
        ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, unowned([&](core::DispatcherEvent* event) {
            shops.push_back(cast<ShopOpenExtensionEvent>(event)->extensionTypeDefId);
        }));
    const auto train = game.assemble(TrainType::LOCAL);
    game.player()->duzevaPlayer()->setTrainSlotsCountInternational(0);
    game.dispatch(
        make<InternationalTrainsEvent>(InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, train->uid()));
    EXPECT_THAT(shops, ElementsAre("98"));
    EXPECT_THAT(game.gui()->screens, ElementsAre(Field(&RecordingGUI::Opening::id, ScreenName::SHOP)));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
}

// One event has two results: the player's location changes at once, and a single task carries the
// code to the server.
TEST_F(PlayerScreens, AChangedLocationIsStoredAndSentByItsCountryCode) {
    game.dispatch(make<LocationChangeEvent>(LocationChangeEvent::CHANGE, game.definition<LocationDefinition>("SK")));
    EXPECT_EQ(game.player()->location()->countryIso(), "SK");
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(player/set_location {"location":"SK"})"));
}

// A wagon cannot be shown on its own, so a train model with just that wagon is made for the
// dialog. For a material the dialog opens as well, but its train model is null, and whoever reads
// the view data has to allow for that.
TEST_F(PlayerScreens, AWagonInUseIsShownAsATrainOfItsOwn) {
    game.dispatch(make<ItemInUseEvent>(ItemInUseEvent::SHOW, "wagon", "coach"));
    game.dispatch(make<ItemInUseEvent>(ItemInUseEvent::SHOW, "material", "1"));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(2));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ITEM_IN_USE_DIALOG);
    const auto& train = cast<ItemInUseDialogViewData>(game.gui()->dialogs[0].data)->trainModel;
    ASSERT_TRUE(train);
    EXPECT_EQ(train->numWagons(), 1);
    EXPECT_FALSE(cast<ItemInUseDialogViewData>(game.gui()->dialogs[1].data)->trainModel);
}

} // namespace
} // namespace duzeva::game
