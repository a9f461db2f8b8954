/*
 * Exercises the storage screen through its real controller on top of a TestGame. A test starts the
 * game, puts items into a storage, builds a StorageViewConfig and opens the screen with it; it
 * then acts through controller calls or widget selections and reads back the list, header,
 * preview, dialogs and dispatched events. The order matters, because the config is worked out from
 * the storage as it stands and the screen needs the services that start() sets up. Derived
 * fixtures reuse these steps to check how rows and counts line up on tablet and phone, and to draw
 * screenshots. The controller survives a deinit(), which the tests about reopening rely on.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/services/content/ResourcesContext.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/storage/StorageHeaderController.h"
#include "game/view/storage/StorageItemsListController.h"
#include "game/view/storage/StorageScreenController.h"
#include "game/view/storage/StorageScreenDTO.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/storage/renderer/StorageItemRendererViewController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/NotificationButton.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/ViewFactory.h"
#include "ui/zentile/ZentileImage.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The player's storage over the game's package, with the sample world's items and the player's own filter layout.
class StorageScreen : public GameUITest {
protected:
    // Runs ahead of the test body, so the world's data is already in place when start() starts the
    // game.
    StorageScreen() { TestContent::useSampleWorld(game); }

    // The body of a destructor runs before the members are destroyed, so the screen is ended while
    // the game it works on still exists. The attribute renderers and timers are reached through
    // static calls and do not belong to this fixture; they are cleared here so that the next test
    // does not inherit them.
    ~StorageScreen() override {
        close();
        AttributeRendererFactory::clearCached();
        core::IdTimer::killAll();
    }

    // Needed before store(), config() and open(). The texts are handed over twice, to the static
    // context and to the game's own context under ILocalization, so that both ways of looking them
    // up give the same object.
    void start() {
        game.start();
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
        // config() fetches the layout under exactly this pair, FILTER and STORAGE_PLAYER, so it
        // has to be registered before the first config().
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::FILTER,
            make<FiltersStructure>(StaticObjectId::STORAGE_PLAYER, TestContent::source("layouts/filter_player.json")));
        // config() passes on the uid of the current station, so one must be chosen by then.
        // contractorConfig() later moves the game to the contractor's station.
        game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
        game.storage()->getStorage(ObjectType::PLAYER)->setCapacity(100);
    }

    // The 0 is the number of copies bought with gems. Tests that want an item counted as new call
    // addItem() directly and leave out the last two arguments.
    void store(const std::string& type, const std::string& id, int amount) {
        game.storage()->addItem(ObjectType::PLAYER, type, id, amount, 0, true);
    }

    // Builds new filters at each call and recalculates them from the storage of that moment, so
    // items are stored first and a reopened screen gets a fresh config instead of the earlier one.
    Ref<StorageViewConfig> config() const {
        const auto layout = cast<IFiltersStructure>(
            game.get<IStaticDataDatabase>()->getObject(StaticObjectType::FILTER, StaticObjectId::STORAGE_PLAYER));
        const auto filters = make<FiltersStructureStorage>(layout);
        filters->recalculateItems(game.storage(), ObjectType::PLAYER);
        return make<StorageViewConfig>(ObjectType::PLAYER, game.stations()->currentStationUid(), filters);
    }

    /// Starts with a contractor's station beside the player's, and the contractor's storage with room for 50.
    void startWithAContractor() {
        // Has to be added before start(). The contractor's definition id and the storage's owner
        // id are both "1", and the tests use that same "1" to find the station and to add items to
        // its storage.
        game.addData(R"({"station": {"2": {
            "type": "contractor", "id": "30", "contractor_def_id": "1", "is_main": false, "station_index": 0,
            "width": 20, "buildline_count": 3, "rail_count": 1, "maglev_rail_count": 0, "hyperloop_rail_count": 0,
            "theme": "1", "day_part": "1", "weather": "1", "building": {}, "decoration": {}, "blocker": {}, "flag": {}}},
            "storage": {"1": {"owner_id": "1", "capacity": 50}},
            "extension2": {"1": {"owned_extension": {}}}})");
        start();
        // The contractor's layout goes in beside the player's under an id of its own, so config()
        // still finds the player's.
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::FILTER, make<FiltersStructure>(StaticObjectId::STORAGE_CONTRACTOR,
                                                             TestContent::source("layouts/filter_cont.json")));
    }

    /// What the storage is opened with on the contractor's station, as the player asks for it there.
    Ref<StorageViewConfig> contractorConfig() {
        // The request to open the storage carries no owner; the current station decides whose
        // storage is meant, so the station is changed first.
        game.stations()->changeCurrentStation(game.stations()->getContractorStationUid("1"));
        // Emptied so that the screen at index 0 can only come from the request below.
        game.gui()->screens.clear();
        game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE));
        // Null when the request opened no screen; a caller that wants a clear failure asserts on
        // the result before opening.
        return game.gui()->screens.empty() ? nullptr : cast<StorageViewConfig>(game.gui()->screens.at(0).data);
    }

    // Opens the screen, or opens it again. The view factory is loaded only when there is none yet,
    // so the phone flag counts on the first call alone, and a caller that needs another size calls
    // load() itself beforehand.
    void open(Ref<StorageViewConfig> data, bool phone = false) {
        if (!factory) {
            load(phone);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        // After screen->deinit() the controller is still held here, so the next open() starts the
        // same one again and whatever it remembers stays with it.
        if (!screen) {
            screen = createController<StorageScreenController>(*game.context);
            framework->addChildAt(screen->view(), 0);
        }
        // The actions that the screen sends to its responder are collected in answers, which is
        // how a test sees that the screen reported being closed.
        responder = respondAndStart(screen, data, answers);
        settle();
    }

    void close() { endController(screen); }

    /// Chooses a category and one of its filters, as a tap on each would.
    void choose(int main, int sub) {
        // The tablet and phone layouts have different filter bars, so the type of the bar tells
        // which one is in use. The main category is set first, as the second index counts within
        // it. With the player's layout the tests use 0 for everything, 1 for locomotives, 2 for
        // wagons and 3 for buildings; in edit mode the same indices mean other tabs.
        const auto& bar = screen->filtersController();
        if (const auto tablet = as<FiltersCompositeViewZentile>(bar)) {
            tablet->mainContext()->setSelectedIndex(main);
            tablet->subContext()->setSelectedIndex(sub);
        } else {
            const auto phone = cast<FiltersCompositeView2Zentile>(bar);
            phone->listMainCategoryContext()->setSelectedIndex(main);
            phone->listSubCategoryContext()->setSelectedIndex(sub);
        }
        settle();
    }

    // Gives the listed items as type and definition id, such as "building/2", in list order, so
    // that ElementsAre checks the sorting too. Without a data provider the result is empty.
    std::vector<std::string> listed() const {
        std::vector<std::string> ids;
        const auto& items = screen->currentDataProvider();
        for (int i = 0; items && i < items->length(); ++i) {
            const auto item = cast<BaseItemDTO>(items->getItemAt(i).asObject());
            ids.push_back(item->objectTypeId() + "/" + item->objectDefinitionId());
        }
        return ids;
    }

    // Unlike listed(), this expects a provider and an index inside it. The item comes from the
    // provider of the moment, so after a change to the storage it is asked for again.
    Ref<BaseItemDTO> listedItem(int index) const {
        return cast<BaseItemDTO>(screen->currentDataProvider()->getItemAt(index).asObject());
    }

    // Declared first and therefore destroyed last: members go in reverse order, so the controller
    // and the responder are released while the game is still there.
    TestGame game;
    Ref<StorageScreenController> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

// The header is fed directly, so no items have to be stored. The two cases sit on either side of
// the limit: 100 of 100 still counts as normal, while 101 of 100 swaps the labels.
TEST_F(StorageScreen, ACapacityExceededShowsOnlyTheRedLabel) {
    start();
    open(config());
    auto& header = *screen->headerController();
    struct Case {
        int used;
        bool normal;
    };
    for (const auto& [used, normal] : {Case{100, true}, Case{101, false}}) {
        header.updateStorageData(StorageScreenDTO("Ada", true, 100, used));
        EXPECT_EQ(header.lblCapacity->visible(), normal) << used;
        EXPECT_EQ(header.lblCapacityRed->visible(), !normal) << used;
        // The red label's text is expected to be right even while it is hidden, so in the first
        // case it already reads "100 / 100".
        EXPECT_EQ(header.lblCapacityRed->text(), std::to_string(used) + " / 100");
    }
    // With false as the second argument the header describes a storage that is not the player's,
    // and the main view switches its state although the screen was opened with the player's
    // config.
    header.updateStorageData(StorageScreenDTO("Cato", false, 100, 1));
    EXPECT_EQ(screen->mainView()->currentState(), StorageHeaderController::CONTRACTOR_STATE);
}

TEST_F(StorageScreen, ListsTheChosenCategoryAndItsCaption) {
    start();
    store(ObjectType::BUILDING, "2", 3);
    store(ObjectType::WAGON, "1", 2);
    open(config());
    choose(0, 0);
    // The order is left open here; sorting has a test of its own.
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("building/2", "wagon/1"));
    EXPECT_FALSE(screen->scEmptyText->visible());
    EXPECT_FALSE(screen->headerController()->lblCaptionSubCategory->text().empty());
    // The attribute rows are drawn in several widths; on a card they line up, within it.
    int cards = 0;
    // The pool can hold renderers that are not item cards or have no attribute rows, and these are
    // passed over. The count after the loop makes sure that both stored items were really checked.
    for (const auto& renderer : screen->itemsListController()->listItems->getRendererPool()) {
        const auto card = as<StorageItemRendererViewController>(renderer->getController());
        if (card && card->scAttributes->numChildren() > 0) {
            ++cards;
            EXPECT_THAT(rowsOutOfLine(card->scAttributes), testing::IsEmpty());
        }
    }
    EXPECT_EQ(cards, 2);
}

// A shorter list clamps the list's position; that must not be stored for the category that the player left.
TEST_F(StorageScreen, AShorterListLeavesThePositionOfTheCategoryBeforeIt) {
    start();
    // Ten buildings make a list longer than a page, while the single wagon makes one that fits.
    // The assertions below confirm both, since without them the clamping would not be exercised.
    for (int id = 1; id <= 10; ++id) {
        store(ObjectType::BUILDING, std::to_string(id), 1);
    }
    store(ObjectType::WAGON, "1", 1);
    open(config());
    choose(0, 0);
    const auto& list = screen->itemsListController()->listItems;
    ASSERT_GT(list->maxScrollPosition(), 0);
    list->setScrollPosition(list->maxScrollPosition());
    const int farEnd = list->scrollPosition();
    // Read before the category changes, because the controller reports the uid of the current
    // category. It is the key under which the position is looked up afterwards.
    const auto all = screen->filtersController()->categoryUId();

    // The wagons' list cannot scroll, so its position is clamped to 0. If that 0 were saved under
    // the old uid, listPosition(all) would return 0 instead of farEnd.
    choose(2, 0);
    ASSERT_EQ(list->maxScrollPosition(), 0) << "the wagons' list fits one page";
    EXPECT_EQ(screen->itemsListController()->listPosition(all), farEnd);

    // The screen is cached: closed and opened again, it returns to the same place.
    choose(0, 0);
    // Uses deinit() and not close(), so that the controller stays in place and the reference to
    // its list remains usable after the second open().
    screen->deinit();
    open(config());
    EXPECT_EQ(screen->filtersController()->categoryUId(), all);
    EXPECT_EQ(list->scrollPosition(), farEnd);
}

TEST_F(StorageScreen, SellingTheLastCopyOfThePreviewedItemRemovesItsCardAndClosesThePreview) {
    start();
    store(ObjectType::BUILDING, "2", 3);
    store(ObjectType::BUILDING, "3", 2);
    open(config());
    choose(0, 0);
    const auto building = listedItem(0);
    const auto& preview = *screen->previewScreenView();
    screen->onStorageItemPreview(building);
    ASSERT_TRUE(preview.isShowed());
    EXPECT_FALSE(screen->itemsListController()->listItems->visible());

    const auto definition = building->definition();
    // Removes the whole stack, be it the 3 of one building or the 2 of the other, so the test does
    // not depend on which of them the list puts first.
    game.storage()->removeItem(ObjectType::PLAYER, definition, building->amountInStorage());
    settle();

    // One of the two cards is left, and with its item gone the preview gives way to the list,
    // which had been hidden behind it.
    EXPECT_EQ(listed().size(), 1);
    EXPECT_FALSE(preview.isShowed());
    EXPECT_TRUE(screen->itemsListController()->listItems->visible());

    // Part of a stack sold: the card stays and the preview shows what is left.
    const auto stack = listedItem(0);
    // Worked out before the sale. The remaining stack holds 2 or 3, so 1 or 2 are left and the
    // item has to stay in the list.
    const int left = static_cast<int>(stack->amountInStorage()) - 1;
    ASSERT_GT(left, 0);
    screen->onStorageItemPreview(stack);
    game.storage()->removeItem(ObjectType::PLAYER, stack->definition(), 1);
    settle();
    EXPECT_EQ(listed().size(), 1);
    EXPECT_TRUE(preview.isShowed());
    // The preview must follow the list to the item it holds now; if it kept an outdated one, it
    // would go on showing the amount from before the sale.
    EXPECT_EQ(preview.currentData(), listedItem(0));
    EXPECT_EQ(cast<ui::IHaveText>(screen->cfItemDetailView->componentsMap().get("lblForMaterials"))->text(),
              std::to_string(left));
}

// A contract's items, shown in storage: only those stored, on opening and at the first choice after it; the next
// choice lists its category again.
TEST_F(StorageScreen, ForcedDefinitionsAreListedUntilTheFirstChoiceAfterOpening) {
    start();
    store(ObjectType::BUILDING, "2", 1);
    store(ObjectType::WAGON, "1", 2);
    store(ObjectType::DECORATION, "1", 1);
    const auto data = config();
    const auto definitions = game.get<IDefinitionsDatabase>();
    // Wagon 3 is asked for but not stored, and building 2 and the decoration are stored but not
    // asked for, so wagon 1 alone passes both conditions.
    data->forcedDefinitions = std::vector<Ref<Definition>>{definitions->getDefinition(ObjectType::WAGON, "1"),
                                                           definitions->getDefinition(ObjectType::WAGON, "3")};
    open(data);
    EXPECT_THAT(listed(), ElementsAre("wagon/1"));
    // Sets the main category alone. choose() would also set the filter below it, and this test has
    // to count its choices one at a time.
    const auto tap = [this](int category) {
        cast<FiltersCompositeViewZentile>(screen->filtersController())->mainContext()->setSelectedIndex(category);
        settle();
    };
    // The first choice still shows the forced items but uses them up: the screen clears them in
    // the very config object that the test holds, so the second choice lists its category as
    // usual.
    tap(4);
    EXPECT_THAT(listed(), ElementsAre("wagon/1"));
    EXPECT_FALSE(data->forcedDefinitions);
    tap(3);
    EXPECT_THAT(listed(), ElementsAre("building/2"));
}

TEST_F(StorageScreen, NightChosenInABuildingsPreviewSurvivesNextAndDayReturnsForAnItemWithout) {
    start();
    store(ObjectType::BUILDING, "2", 1);
    store(ObjectType::BUILDING, "3", 1);
    open(config());
    choose(3, 0);
    // Exactly two buildings are needed: one step forward from the first then lands on the last,
    // which is why the next button is expected to be disabled and the previous one enabled.
    ASSERT_EQ(listed().size(), 2);
    const auto& preview = *screen->previewScreenView();
    screen->onStorageItemPreview(listedItem(0));
    ASSERT_TRUE(preview.btnDayNight->visible());
    // Triggers the button the way a tap does, so its handler runs along with the change of its
    // selected state.
    preview.btnDayNight->onTriggered().dispatch();
    ASSERT_TRUE(preview.btnDayNight->selected());
    // The ground's colour shows whether the picture itself is at night, which the state of the
    // button alone would not prove.
    EXPECT_EQ(preview.trainPreview()->ground()->color(), 0x444444);

    screen->onPreviewScreen(PreviewScreenViewAction::NEXT);
    EXPECT_EQ(preview.currentData(), listedItem(1));
    ASSERT_TRUE(preview.btnDayNight->selected());
    EXPECT_EQ(preview.trainPreview()->ground()->color(), 0x444444) << "the night picture is asked for again";
    EXPECT_FALSE(preview.btnNext->enabled());
    EXPECT_TRUE(preview.btnPrev->enabled());

    screen->onPreviewScreen(PreviewScreenViewAction::BACK);
    EXPECT_FALSE(preview.isShowed());
}

TEST_F(StorageScreen, AFlagIsPlacedOnlyWhenTheDialogConfirmsSomeOfIt) {
    start();
    store(ObjectType::FLAG, "1", 5);
    open(config());
    choose(0, 0);
    // Collects the amount of each placing event, so a case that must place nothing is checked
    // against an empty list.
    std::vector<double> placed;
    game.context->dispatcher()->addEventListener(
        StorageEvent::PLACE_ITEM_TO_STATION,
        unowned([&](core::DispatcherEvent* event) { placed.push_back(cast<StorageEvent>(event)->amount); }));
    struct Case {
        const char* action;
        int amount;
        std::vector<double> placed;
    };
    // Only a yes with an amount above zero places something: yes with 2 sends one event of 2, and
    // yes with 0 sends none. For no and close the amount is 3, so it is the action that stops the
    // placing and not a missing amount.
    for (const auto& [action, amount, expected] :
         {Case{ActionResponder::ACTION_YES, 2, {2}}, Case{ActionResponder::ACTION_YES, 0, {}},
          Case{ActionResponder::ACTION_NO, 3, {}}, Case{ActionResponder::ACTION_CLOSE, 3, {}}}) {
        placed.clear();
        game.gui()->dialogs.clear();
        screen->onStorageItemUse(listedItem(0));
        ASSERT_EQ(game.gui()->dialogs.size(), 1);
        const auto& dialog = game.gui()->dialogs.front();
        EXPECT_EQ(dialog.id, DialogId::USE_ITEM);
        const auto data = cast<UseItemDialogViewData>(dialog.data);
        // The sample stations have room for three flags of upkeep 1, fewer than lie in storage.
        EXPECT_EQ(data->maxAmount, 3);
        // The dialog hands its result back through the data it was opened with, so the amount is
        // written there before the answer is sent; the other way round, the screen would act on
        // the old value.
        data->resultValue = amount;
        dialog.responder->onAction().dispatch(dialog.responder, action);
        EXPECT_EQ(placed, expected) << action << " " << amount;
    }
}

TEST_F(StorageScreen, AWagonGoesToTheYardAloneOrThroughTheDialogAndALockedEraOnlyAlerts) {
    start();
    store(ObjectType::WAGON, "1", 1);
    store(ObjectType::WAGON, "2", 2);
    // The player owns no era at all here, so a locomotive's is locked; a wagon's first level always counts.
    store(ObjectType::LOCOMOTIVE, "1", 1);
    open(config());
    std::vector<std::string> yard;
    game.context->dispatcher()->addEventListener(
        ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, unowned([&](core::DispatcherEvent* event) {
            yard.push_back(cast<ConstructionYardEvent>(event)->trainParts.at(0)->id());
        }));
    // Uses the item with the given type and id and returns the id of the dialog this opened, or an
    // empty string if there was none. Dialogs and yard are emptied first, so what is found
    // afterwards belongs to this use.
    const auto use = [&](const std::string& type, const std::string& id) {
        game.gui()->dialogs.clear();
        yard.clear();
        choose(0, 0);
        // The item is searched for in the full list, so the result does not depend on how the list
        // is sorted.
        for (int i = 0; i < screen->currentDataProvider()->length(); ++i) {
            const auto item = listedItem(i);
            if (item->objectTypeId() == type && item->objectDefinitionId() == id) {
                screen->onStorageItemUse(item);
            }
        }
        return game.gui()->dialogs.empty() ? std::string() : game.gui()->dialogs.front().id;
    };
    // With one copy there is nothing to choose, so the wagon goes straight to the yard. With two
    // copies the dialog opens first, and the yard stays empty until it is answered.
    EXPECT_EQ(use(ObjectType::WAGON, "1"), "");
    EXPECT_THAT(yard, ElementsAre("1"));
    EXPECT_EQ(use(ObjectType::WAGON, "2"), DialogId::USE_WAGON);
    EXPECT_THAT(yard, testing::IsEmpty());
    EXPECT_EQ(use(ObjectType::LOCOMOTIVE, "1"), DialogId::ALERT);
    EXPECT_THAT(yard, testing::IsEmpty());
    const auto alert = cast<AlertData>(game.gui()->dialogs.front().data);
    EXPECT_EQ(alert->title, texts->getString("CY29"));
}

TEST_F(StorageScreen, TheCountsShowWhatWasPaidWithMaterialsAndWithGems) {
    start();
    open(config());
    const auto& components = screen->cfItemDetailView->componentsMap();
    // The display works on the components of the screen's own item view, so the sizes and
    // positions below are those of the real layout.
    ItemCountDisplay display(components);
    const auto materials = cast<ui::IBaseControl>(components.get("scForMaterials"));
    const auto gems = cast<ui::IBaseControl>(components.get("scForGems"));
    const auto gemsLabel = cast<ui::IHaveText>(components.get("lblForGems"));
    struct Case {
        double amount, forGems;
        bool excluded;
        bool materialsShown, gemsShown;
        std::string gemsText;
        bool gemsMoved;
    };
    // The first two numbers are the amount and how many of it were bought with gems. With 5 and 2,
    // both counts show and the gems read "2". With 3 and 5, the gems are capped at 3, which leaves
    // nothing for materials. With 4 and 0 and the item excluded, all 4 go to the gems' count. With
    // nothing stored, neither count shows.
    for (const auto& c : {Case{4, 0, true, false, true, "4", false}, Case{3, 5, false, false, true, "3", false},
                          Case{5, 2, false, true, true, "2", true}, Case{0, 0, false, false, false, "0", false}}) {
        display.update(c.amount, c.forGems, c.excluded);
        EXPECT_EQ(materials->visible(), c.materialsShown) << c.amount << "/" << c.forGems;
        EXPECT_EQ(gems->visible(), c.gemsShown) << c.amount << "/" << c.forGems;
        EXPECT_EQ(gemsLabel->text(), c.gemsText);
        // When both counts show, the gems stand to the left of the materials, at a distance of the
        // materials' width plus the gap. Alone they return to 0, so a shift from an earlier update
        // must not remain.
        EXPECT_EQ(gems->x(), c.gemsMoved ? -(materials->width() + ItemCountDisplay::GAP) : 0);
    }
    // moveY() moves the common parent and not the two counts, so they keep their places relative
    // to each other.
    const auto group = cast<ui::IBaseControl>(materials->parent());
    const double y = group->y();
    display.moveY(30);
    EXPECT_EQ(group->y(), y + 30);
}

// The opening itself clears nothing: the player has not chosen anything yet.
TEST_F(StorageScreen, ANewItemIsMarkedAndSeenOnceItsCategoryIsChosen) {
    start();
    // The last arguments are left out here, unlike in store(), which is what makes the item count
    // as new.
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::BUILDING, "2", 1);
    const auto definition = game.get<IDefinitionsDatabase>()->getDefinition(ObjectType::BUILDING, "2");
    ASSERT_EQ(game.storage()->getNewItemsCount(ObjectType::PLAYER, definition), 1);
    open(config());
    ASSERT_EQ(listed(), std::vector<std::string>{"building/2"});
    EXPECT_EQ(listedItem(0)->watermarkIcon(), "new_mark");
    EXPECT_EQ(game.storage()->getNewItemsCount(ObjectType::PLAYER, definition), 1);

    // Choosing the category counts as having seen its items, so the number of new ones falls from
    // 1 to 0.
    choose(0, 0);
    EXPECT_EQ(game.storage()->getNewItemsCount(ObjectType::PLAYER, definition), 0);
}

// The tier filter is offered for locomotives only; leaving them resets it, so that it filters nothing elsewhere.
TEST_F(StorageScreen, TheTierFilterNarrowsLocomotivesAndIsResetOutsideThem) {
    start();
    store(ObjectType::LOCOMOTIVE, "1", 1);
    store(ObjectType::LOCOMOTIVE, "3", 1);
    store(ObjectType::WAGON, "1", 1);
    open(config());
    // A reference to the controller's own filter, so the reset is visible through it after the
    // category has changed.
    const auto& tiers = *screen->multiSlotDropDownFilter();
    const auto button = cast<ui::IBaseControl>(screen->cfcMultiSlot->componentsMap().get("btnShowMultiSlot"));
    choose(1, 0);
    EXPECT_TRUE(button->visible());
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("locomotive/1", "locomotive/3"));
    // Of the two locomotives only number 3 passes this tier, so the list shrinks from two to one
    // without a change of category.
    screen->multiSlotDropDownFilter()->setSelected(2, true);
    EXPECT_THAT(listed(), ElementsAre("locomotive/3"));

    choose(2, 0);
    EXPECT_FALSE(button->visible());
    // Zero means that no tier is selected. Were the choice kept, going back to the locomotives
    // below would list one of them and not two.
    EXPECT_EQ(tiers.selected(), 0);
    EXPECT_THAT(listed(), ElementsAre("wagon/1"));
    choose(1, 0);
    EXPECT_EQ(listed().size(), 2) << "all tiers again";
}

// Opened again, the cached screen returns to the category that the player left and to the place in its list.
TEST_F(StorageScreen, OpenedAgainItReturnsToTheCategoryAndThePlaceLeft) {
    start();
    for (int id = 1; id <= 10; ++id) {
        store(ObjectType::BUILDING, std::to_string(id), 1);
    }
    store(ObjectType::WAGON, "1", 1);
    open(config());
    // A category other than the first, so that coming back to it differs from merely starting at
    // the beginning.
    choose(3, 0);
    const auto buildings = screen->filtersController()->categoryUId();
    const auto& list = screen->itemsListController()->listItems;
    ASSERT_GT(list->maxScrollPosition(), 0);
    list->setScrollPosition(list->maxScrollPosition());
    const int farEnd = list->scrollPosition();

    screen->deinit();
    open(config());
    EXPECT_EQ(screen->filtersController()->categoryUId(), buildings);
    EXPECT_EQ(screen->filtersController()->selectedMainCategoryIndex(), 3);
    // Eleven items are stored, so ten shows that the category's filter is applied again and not
    // just its tab marked.
    EXPECT_EQ(listed().size(), 10);
    EXPECT_EQ(list->scrollPosition(), farEnd);
}

// Back from a preview, the list shows the previewed card; closing the screen forgets the search.
TEST_F(StorageScreen, BackFromAPreviewShowsItsCardAndClosingForgetsTheSearch) {
    start();
    for (int id = 1; id <= 10; ++id) {
        store(ObjectType::BUILDING, std::to_string(id), 1);
    }
    open(config());
    choose(3, 0);
    const auto& list = screen->itemsListController()->listItems;
    // The list has to start at the top, so that a position above 0 later can only come from the
    // way back out of the preview.
    ASSERT_EQ(list->scrollPosition(), 0);
    screen->onStorageItemPreview(listedItem(8));
    screen->onPreviewScreen(PreviewScreenViewAction::BACK);
    EXPECT_GT(list->scrollPosition(), 0) << "the ninth of ten cards is not on the first page";

    const auto bar = cast<FiltersCompositeViewZentile>(screen->filtersController());
    // The search is switched on before the text is entered, as a player would have to do it.
    bar->btnSearch->setSelected(true);
    const auto search = cast<ui::IHaveText>(screen->mainView()->componentsMap().get("tiSearch"));
    search->setText("Hotel");
    ASSERT_EQ(bar->searchText(), "Hotel");
    screen->onCloseView();
    // After closing there is no search text at all, which is not the same as an empty one.
    EXPECT_EQ(bar->searchText(), std::nullopt);
    EXPECT_THAT(answers, testing::Contains(ActionResponder::ACTION_CLOSE));
}

/// The rows of an item's preview, drawn in several widths, line up across its panel on either layout.
class StoragePreviewRows : public StorageScreen {
protected:
    // Steps through a wagon and a locomotive in one preview, so that rows built for the first item
    // are replaced by those of the second in the same panel.
    void check(bool phone) {
        start();
        store(ObjectType::WAGON, "1", 1);
        store(ObjectType::LOCOMOTIVE, "2", 1);
        open(config(), phone);
        choose(0, 0);
        ASSERT_EQ(listed().size(), 2);
        const auto& preview = *screen->previewScreenView();
        // Measured before the first preview is shown. The rows have to fit this width, and
        // comparing it for both items shows that neither of them stretches the panel.
        const double width = preview.scAttributes->width();
        screen->onStorageItemPreview(listedItem(0));
        for (int i = 0; i < 2; ++i) {
            const std::string shown = preview.currentData()->objectTypeId();
            EXPECT_GT(preview.scAttributes->numChildren(), 0) << shown;
            EXPECT_THAT(rowsOutOfLine(preview.scAttributes), testing::IsEmpty()) << shown;
            EXPECT_EQ(preview.scAttributes->width(), width) << shown;
            screen->onPreviewScreen(PreviewScreenViewAction::NEXT);
        }
    }
};

TEST_F(StoragePreviewRows, OnATablet) {
    check(false);
}

TEST_F(StoragePreviewRows, OnAPhone) {
    check(true);
}

/// On a card the stored counts stand under the picture, within its frame and above the era's name, so they cover
/// neither the wheels and roofs of what they count nor the name; also when copies bought with gems show beside them.
class StorageCardCounts : public StorageScreen {
protected:
    void check(bool phone) {
        start();
        // Three copies, one of them bought with gems, so this card shows two counts side by side,
        // the widest arrangement to be checked.
        game.storage()->addItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "2", 3, 1, true);
        store(ObjectType::WAGON, "1", 2);
        store(ObjectType::BUILDING, "2", 1);
        open(config(), phone);
        choose(0, 0);
        ASSERT_EQ(listed().size(), 3);
        // The controls compared here have different parents, so their edges are converted to
        // global coordinates first. The vertical axis points down: standing under something means
        // having the larger y.
        const auto top = [](const ui::IBaseControl& c) { return c.localToGlobal({0, 0}).y; };
        const auto bottom = [](const ui::IBaseControl& c) { return c.localToGlobal({0, c.height()}).y; };
        const auto left = [](const ui::IBaseControl& c) { return c.localToGlobal({0, 0}).x; };
        const auto right = [](const ui::IBaseControl& c) { return c.localToGlobal({c.width(), 0}).x; };
        int counts = 0;
        for (const auto& renderer : screen->itemsListController()->listItems->getRendererPool()) {
            const auto card = as<StorageItemRendererViewController>(renderer->getController());
            // Pooled renderers without an item have no counts to measure and are skipped.
            if (!card || !card->item()) {
                continue;
            }
            const auto& components = card->view()->componentsMap();
            const auto& picture = *cast<ui::IBaseControl>(card->imgItem);
            const auto& frame = *cast<ui::IBaseControl>(components.get("imgBackground"));
            const auto& era = *cast<ui::IBaseControl>(components.get("lblCaptionProfit"));
            const std::string shown = card->item()->objectTypeId();
            for (const char* id : {"scForMaterials", "scForGems"}) {
                const auto& count = *cast<ui::IBaseControl>(components.get(id));
                // A hidden count may stand anywhere, so it is neither measured nor added to the
                // total.
                if (!count.visible()) {
                    continue;
                }
                ++counts;
                EXPECT_GE(top(count), bottom(picture)) << shown << " " << id;
                EXPECT_LE(bottom(count), bottom(frame)) << shown << " " << id;
                EXPECT_LE(bottom(count), top(era)) << shown << " " << id;
                EXPECT_GE(left(count), left(frame)) << shown << " " << id;
                EXPECT_LE(right(count), right(frame)) << shown << " " << id;
            }
        }
        // Two for the locomotive, one for the wagon and one for the building make 4. Without this
        // total the test would also pass if no count were visible.
        EXPECT_EQ(counts, 4) << "the locomotive's two counts and one each for the wagon and the building";
    }
};

TEST_F(StorageCardCounts, OnATablet) {
    check(false);
}

TEST_F(StorageCardCounts, OnAPhone) {
    check(true);
}

// While the station is edited the storage offers only what can be placed: a tab each for buildings, decorations and
// flags.
TEST_F(StorageScreen, InEditModeItHasATabForEachKindOfWhatCanBePlaced) {
    start();
    store(ObjectType::BUILDING, "2", 1);
    store(ObjectType::DECORATION, "1", 2);
    store(ObjectType::FLAG, "1", 3);
    store(ObjectType::WAGON, "1", 1);
    // Edit mode has to be on before the storage is requested. The config is then taken from the
    // game's own request and not from config(), which would bring the full player layout.
    game.stations()->startEditMode();
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE));
    ASSERT_EQ(game.gui()->screens.size(), 1);
    open(cast<StorageViewConfig>(game.gui()->screens.at(0).data));
    const auto bar = cast<FiltersCompositeViewZentile>(screen->filtersController());
    ASSERT_EQ(bar->listMainCategory->dataProvider()->length(), 3);
    // There is no tab for everything here, so the buildings start at 0. The stored wagon must not
    // appear under any of the three.
    const std::pair<int, const char*> tabs[] = {{0, "building/2"}, {1, "decoration/1"}, {2, "flag/1"}};
    for (const auto& [tab, shown] : tabs) {
        choose(tab, 0);
        EXPECT_THAT(listed(), ElementsAre(shown)) << tab;
    }
}

// The hits of a search run by sell price: from the cheapest with the sort toggle set, else from the dearest.
TEST_F(StorageScreen, SearchHitsRunBySellPriceTheWayTheToggleSays) {
    start();
    store(ObjectType::BUILDING, "7", 1);  // Warehouse, 640
    store(ObjectType::BUILDING, "10", 1); // Hotel
    store(ObjectType::WAGON, "12", 1);    // Steel wagon, 140
    store(ObjectType::BUILDING, "6", 1);  // Water tower, 360
    open(config());
    choose(0, 0);
    const auto bar = cast<FiltersCompositeViewZentile>(screen->filtersController());
    bar->btnSearch->setSelected(true);
    const auto& components = screen->mainView()->componentsMap();
    // Matches Warehouse, Water tower and Steel wagon, so case does not matter and the hit may lie
    // inside the name. Hotel is stored as the item that must drop out.
    cast<ui::IHaveText>(components.get("tiSearch"))->setText("WA");
    const auto sort = cast<ui::ICanBeSelected>(components.get("btnSort"));
    sort->setSelected(true);
    // By price this is 140, 360, 640. The wagon comes before the buildings, which shows that the
    // hits are ordered by price across the kinds and not grouped by them.
    EXPECT_THAT(listed(), ElementsAre("wagon/12", "building/6", "building/7"));
    sort->setSelected(false);
    EXPECT_THAT(listed(), ElementsAre("building/7", "building/6", "wagon/12"));

    cast<ui::IHaveText>(components.get("tiSearch"))->setText("zzz");
    sort->setSelected(true);
    EXPECT_THAT(listed(), testing::IsEmpty());
    // With no hits the list is empty and the screen shows its text for an empty list instead.
    EXPECT_TRUE(screen->scEmptyText->visible());
}

// A contractor's storage: the contractor's name and look, none of the player's marks or counts, and what is placed
// comes out of the contractor's storage.
TEST_F(StorageScreen, AContractorsStorageIsNamedForItAndPlacesFromIt) {
    startWithAContractor();
    game.storage()->addItem("1", ObjectType::BUILDING, "2", 2);
    game.storage()->addItem("1", ObjectType::WAGON, "1", 1);
    // The player's own new item counts nowhere on the contractor's screen.
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::WAGON, "2", 1);
    const auto data = contractorConfig();
    // contractorConfig() returns null if no screen was requested, so the test stops here before
    // reading from it.
    ASSERT_TRUE(data);
    ASSERT_EQ(data->ownerId, "1");
    open(data);
    choose(0, 0);

    EXPECT_EQ(screen->mainView()->currentState(), StorageHeaderController::CONTRACTOR_STATE);
    const auto& header = *screen->headerController();
    EXPECT_EQ(header.lblCaption->text(), "Storage of " + texts->getString("CONTRACTOR_ENGINEER"));
    // Two buildings and one wagon make 3, and 50 is the contractor's capacity. If the player's
    // wagon were counted too, this would read 4.
    EXPECT_EQ(header.lblCapacity->text(), "3 / 50");
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("building/2", "wagon/1"));
    for (int i = 0; i < 2; ++i) {
        // These items were added in the same way as the player's new one and still carry no mark,
        // since marks belong to the player's storage alone.
        EXPECT_EQ(listedItem(i)->watermarkIcon(), "") << i;
    }
    EXPECT_FALSE(screen->btnShop->visible()) << "nor its count of the player's new items";

    std::vector<std::string> placed;
    game.context->dispatcher()->addEventListener(
        StorageEvent::PLACE_ITEM_TO_STATION, unowned([&](core::DispatcherEvent* event) {
            const auto place = cast<StorageEvent>(event);
            // The storage id is part of the text, so the check also covers whose storage the
            // building is taken from.
            placed.push_back(place->storageId + ":" + place->objectTypeId + "/" + place->definitionId);
        }));
    for (int i = 0; i < 2; ++i) {
        if (listedItem(i)->objectTypeId() == ObjectType::BUILDING) {
            screen->onStorageItemUse(listedItem(i));
        }
    }
    EXPECT_THAT(placed, ElementsAre("1:building/2"));
}

/// The sample world's storage, drawn from what the content tool built.
class SampleStorage : public StorageScreen {
protected:
    // Opens the screen twice: first to learn which items it lists, so that their pictures can be
    // served, and then again to draw it with those pictures and the mark for new items.
    void show(bool phone, int width, int height, const std::string& name, bool preview, bool contractor = false) {
        const host::OffscreenGraphics pixels(width, height);
        TestContent content{true};
        // Loaded here with the size of the picture, so that open() finds a factory and does not
        // load another at its default size.
        load(phone, width, height);
        if (contractor) {
            startWithAContractor();
            game.storage()->addItem("1", ObjectType::LOCOMOTIVE, "4", 1);
            game.storage()->addItem("1", ObjectType::WAGON, "3", 6);
        } else {
            start();
            store(ObjectType::LOCOMOTIVE, "1", 1);
            store(ObjectType::LOCOMOTIVE, "2", 2);
            store(ObjectType::WAGON, "1", 3);
            store(ObjectType::BUILDING, "2", 1);
            store(ObjectType::DECORATION, "1", 4);
        }
        // A function and not a value, because the second opening needs a config that takes in the
        // locomotive added in between.
        const auto data = [&] { return contractor ? contractorConfig() : config(); };
        open(data(), phone);
        choose(0, 0);
        for (int i = 0; i < screen->currentDataProvider()->length(); ++i) {
            const auto& definition = listedItem(i)->definition();
            const std::string id = ResourcesContext::getThumbResourceId(definition.get());
            content.serve(id, TestContent::built(id));
            // Train parts need their built part as well as the thumbnail; other items get by with
            // the thumbnail.
            if (const auto part = as<TrainPartDefinition>(definition)) {
                content.serveBuiltPart(part);
            }
        }
        // One more of the first card's locomotive arrives, so that the card wears the mark of something new.
        game.storage()->addItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "2", 1);
        const std::string mark = ResourcesIdsFactory::getWatermarkResourceId(StorageHelper::NEW_MARK);
        content.serve(mark, TestContent::built(mark));
        close();
        open(data(), phone);
        if (preview) {
            screen->onStorageItemPreview(listedItem(0));
        }
        // The content settles first, so that the pictures have arrived when the interface does its
        // last update before the screenshot.
        content.settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        // The screen is closed here and not left to the fixture's destructor, which runs only
        // after the local graphics and content are gone. The content then settles once more to
        // finish what the closing leaves open.
        close();
        content.settle();
    }
};

// The phone is drawn wider than the tablet at the same height, 1560 against 1280 by 720. The flag
// after the name chooses between the list and the preview of its first item.
TEST_F(SampleStorage, OnAPhone) {
    show(true, 1560, 720, "storage-phone", false);
}

TEST_F(SampleStorage, OnATablet) {
    show(false, 1280, 720, "storage-tablet", false);
}

TEST_F(SampleStorage, APreviewOnATablet) {
    show(false, 1280, 720, "storage-preview-tablet", true);
}

TEST_F(SampleStorage, APreviewOnAPhone) {
    show(true, 1560, 720, "storage-preview-phone", true);
}

// Here the last flag fills the contractor's storage instead of the player's and opens the screen
// from the contractor's station.
TEST_F(SampleStorage, AContractorsOnATablet) {
    show(false, 1280, 720, "storage-contractor-tablet", false, true);
}

} // namespace
} // namespace duzeva::game
