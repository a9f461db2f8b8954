/*
 * Drives the shop screen over the sample world: buying, tiles, preview, categories, list
 * positions, search and the placing of controls on a card. A ShopScreen test calls start(), builds
 * its data with config() from the running game, adjusts it and passes it to open(), which creates
 * the screen once and starts that same one again on a later call. The answers, the requested buys
 * and the game's recording GUI then tell what the screen did. ShopTiles, ShopHeader and SampleShop
 * build on this fixture and repeat their checks for the phone's and the tablet's package. Text
 * input, cached attribute renderers and timers are static, so the destructor clears them between
 * tests.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/INewItems.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/services/content/ResourcesContext.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/shop/ShopHeaderControllerZentile.h"
#include "game/view/shop/ShopItemRendererViewControllerZentile.h"
#include "game/view/shop/ShopItemsListControllerZentile.h"
#include "game/view/shop/ShopScreenControllerZentile.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/NotificationButton.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/ViewFactory.h"

#include <gmock/gmock.h>

#include <functional>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The shop over the game's package, with the sample world's prices and the player's own layout.
class ShopScreen : public GameUITest {
protected:
    // The world and the layout are only registered here. The game reads them when start() is
    // called, so a test has time to add data of its own first.
    ShopScreen() {
        TestContent::useSampleWorld(game);
        game.shopLayout = TestContent::source("layouts/shop_player.json");
    }

    // The screen ends first, while the text input, the cached renderers and the timers that it may
    // use still exist. These three outlive the fixture, and a timer left running could fire in a
    // later test.
    ~ShopScreen() override {
        close();
        ui::TextInputWrapper::init(nullptr);
        AttributeRendererFactory::clearCached();
        core::IdTimer::killAll();
    }

    // The level decides which items are locked. Most of the tests take level 10; the tile tests
    // pass 1 to get a locked locomotive beside one that can be bought.
    void start(int level = 10) {
        game.addData(R"({"trains_player": {"level": )" + std::to_string(level) + "}}");
        // A new player owns the steam era.
        game.addData(R"({"extension2": {"player": {"owned_extension": {"81": 1}}}})");
        game.start();
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
        // Materials are set on the running game, so these lines come after start(). The amounts
        // are a starting stock only: a test that buys something sets the exact price itself.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 12'500);
        game.materials()->setPlayerMaterial(MaterialId::GEM, 40);
        // Notes each requested buy by its price id in the order of the requests, whether or not
        // the purchase then succeeds.
        game.context->dispatcher()->addEventListener(
            ShopEvent::REQUESTED_BUY_ITEM,
            unowned([this](core::DispatcherEvent* event) { buys.push_back(cast<ShopEvent>(event)->priceId); }));
    }

    // Reads the current station at the moment of the call. A test that moves the player to another
    // station has to do so before asking for the data.
    Ref<ShopViewConfig> config() const {
        const auto layout = cast<IShopStructure>(
            game.get<IStaticDataDatabase>()->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER));
        return make<ShopViewConfig>(game.stations()->currentStationUid(), layout);
    }

    // May be called more than once. The phone flag counts only when no package is loaded yet: a
    // test that has already called load() keeps the package and the size that it chose there.
    void open(Ref<ShopViewConfig> data, bool phone = false) {
        if (!factory) {
            load(phone);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        // A later call finds the screen and only starts it again with new data, which is how the
        // tests look at what a reopened shop remembers.
        if (!screen) {
            // The category bar keeps each store's category for the whole program, so a test that asks for none
            // starts on the first, as the first opening after a launch does.
            if (!data->forcedIndexCategories) {
                // Happens only when the screen is created. On a reopening the data stays without a
                // forced category, so the screen has to fall back on the one that it remembers.
                // The caller's own data object is changed here, since it is shared and not copied.
                data->forcedIndexCategories = std::array{0, 0};
            }
            screen = createController<ShopScreenControllerZentile>(*game.context);
            framework->addChildAt(screen->view(), 0);
        }
        responder = respondAndStart(screen, data, answers);
        settle();
    }

    void close() { endController(screen); }

    FiltersCompositeViewZentile& bar() const { return *cast<FiltersCompositeViewZentile>(screen->filtersController()); }

    /// Chooses a collection and one of its sub-categories, as a tap on each would.
    void choose(int main, int sub) {
        // The collection comes first because the second index counts within the sub-categories of
        // the chosen collection.
        bar().mainContext()->setSelectedIndex(main);
        bar().subContext()->setSelectedIndex(sub);
        settle();
    }

    // Reads the list's data and not its rows, so items scrolled out of sight are included. Without
    // a provider the result is empty.
    std::vector<std::string> listedPrices() const {
        std::vector<std::string> ids;
        const auto& items = screen->currentListDataProvider();
        for (int i = 0; items && i < items->length(); ++i) {
            ids.push_back(cast<BaseItemDTO>(items->getItemAt(i).asObject())->priceId());
        }
        return ids;
    }

    // Searches only the renderers in the list's pool. A price that is listed but has no row at the
    // moment gives null, so a price from listedPrices() does not promise a tile.
    Ref<ShopItemRendererViewControllerZentile> tile(const std::string& priceId) const {
        for (const auto& renderer : screen->itemsListController()->listItems->getRendererPool()) {
            const auto row = as<ShopItemRendererViewControllerZentile>(renderer->getController().get());
            if (row && row->item() && row->item()->priceId() == priceId) {
                return row;
            }
        }
        return nullptr;
    }

    TestGame game;
    Ref<ShopScreenControllerZentile> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
    std::vector<std::string> buys;
};

TEST_F(ShopScreen, BuyingAWagonStampsItsTileAndPutsTheWagonInStorage) {
    start();
    auto data = config();
    data->forcedIndexCategories = std::array{2, 1};
    open(data);
    ASSERT_THAT(listedPrices(), ElementsAre("11"));
    const auto wagon = tile("11");
    ASSERT_TRUE(wagon);
    // Enough for one: more would ask how many.
    const auto& price = wagon->item()->priceDefinition();
    // Each material is set to exactly the price of one wagon.
    for (const auto& materialId : price->getMaterialIds()) {
        game.materials()->setPlayerMaterial(materialId, price->getMaterialAmount(materialId));
    }
    EXPECT_FALSE(wagon->isStampShown());

    screen->itemsListController()->onItemBuyTriggered(wagon->item());
    settle();

    EXPECT_THAT(buys, ElementsAre("11"));
    // The tile is looked up again by its price instead of reusing the earlier one, because the
    // list may have given the item another row after the purchase.
    EXPECT_TRUE(tile("11")->isStampShown());
    const auto stored =
        game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::WAGON, wagon->item()->objectDefinitionId());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(answers.empty()) << "the shop stays open";
}

TEST_F(ShopScreen, BuyingABuildingClosesTheShopAndStartsPlacingItInEditMode) {
    start();
    // Only the station that the player stands on can be edited.
    game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
    auto data = config();
    data->forcedIndexCategories = std::array{5, 0};
    open(data);
    Ref<ShopItemRendererViewControllerZentile> building;
    // Goes through the listed prices and keeps the first one that has a tile, since prices further
    // down the list may have none.
    for (const auto& priceId : listedPrices()) {
        building = building ? building : tile(priceId);
    }
    ASSERT_TRUE(building);
    const auto& price = building->item()->priceDefinition();
    for (const auto& materialId : price->getMaterialIds()) {
        game.materials()->setPlayerMaterial(materialId, price->getMaterialAmount(materialId));
    }
    // The test opened the shop itself, so the recording GUI knows nothing of it. Without this
    // entry the check below for an empty list could pass although nothing was closed.
    game.gui()->screens.push_back({ScreenName::SHOP, data});

    screen->itemsListController()->onItemBuyTriggered(building->item());
    settle();

    EXPECT_TRUE(game.gui()->screens.empty()) << "the screens are closed";
    EXPECT_TRUE(game.stations()->inEditMode());
}

TEST_F(ShopScreen, ATileShowsItsPacksCountdownOwnedCountAndLimits) {
    start();
    auto data = config();
    data->forcedIndexCategories = std::array{2, 1};
    open(data);
    const auto wagon = tile("11");
    ASSERT_TRUE(wagon);
    const auto& controls = wagon->view()->componentsMap();
    // Looks the control up at each call, so one helper reads the state after every case.
    const auto shown = [&](const char* id) { return cast<ui::IBaseControl>(controls.get(id))->visible(); };
    const auto buy = [&] {
        return cast<ui::IBaseControl>(
            cast<ui::NestedView>(controls.get("cfcBuyForMaterial"))->componentsMap().get("btnBuy"));
    };
    // One trait of a shop item and what its tile must show for it: the view's state, then whether
    // the countdown, the owned count and the limit are in sight.
    struct Case {
        const char* name;
        std::function<void(BaseItemDTO&)> make;
        std::string state;
        bool countdown, count, limit;
    };
    const std::vector<Case> cases = {
        {"plain", [](BaseItemDTO& item) { item.setAmountTotal(2); }, "default", false, true, false},
        {"ends in 90 s", [](BaseItemDTO& item) { item.setRemainingTime(90'000); }, "LIMITED", true, false, false},
        {"a pack that ends", [](BaseItemDTO& item) { item.setIsBulk(true), item.setRemainingTime(90'000); }, "BULK",
         true, false, false},
        {"a count kept from the storage's",
         [](BaseItemDTO& item) { item.setAmountTotal(2), item.setHideStorageCount(true); }, "default", false, false,
         false},
        {"the stations' flags used up",
         [](BaseItemDTO& item) { item.setStationsFlagsLimit(3), item.setStationsFlagsLimitCount(3); }, "default", false,
         false, true},
    };
    // Each case gets a new item with the same definition and price, so no trait is carried over in
    // the data. The tile stays the same, so a case also checks that the tile drops what the one
    // before showed: the pack's countdown must be gone when the fourth item is bound.
    for (const auto& [name, fill, state, countdown, count, limit] : cases) {
        const auto item = make<WagonItemDTO>(wagon->item()->definition().get());
        item->setPriceDefinition(wagon->item()->priceDefinition().get());
        fill(*item);
        wagon->setData(Value(static_cast<const Object*>(item.get())));
        EXPECT_EQ(wagon->view()->currentState(), state) << name;
        EXPECT_EQ(shown("scCountdown"), countdown) << name;
        EXPECT_EQ(shown("imgItemAmount"), count) << name;
        EXPECT_EQ(shown("scLimitReached"), limit) << name;
        // The buy button is disabled exactly when the limit shows, as with 3 of 3 flags used.
        EXPECT_EQ(buy()->enabled(), !limit) << name;
    }
    // rfind with position 0 can match only at the very start, so the result 0 means that the text
    // begins with "Open for ". The time after it is left open.
    EXPECT_EQ(cast<ui::IHaveText>(controls.get("lblCountdown"))->text().rfind("Open for ", 0), 0u);

    // The rows are drawn in several widths; on the card they line up within it, and so do their values.
    const auto rows = cast<ui::ICanHaveChildren>(controls.get("lgAttributes"));
    // A single row would always be in line with itself, so at least two are needed.
    ASSERT_GE(rows->numChildren(), 2);
    EXPECT_THAT(rowsOutOfLine(rows.get()), testing::IsEmpty());
}

/// The top and bottom of a control on the stage.
struct Span {
    double top;
    double bottom;
};

// Turns the control's upper and lower edges into stage coordinates, which makes controls under
// different parents comparable. The smaller value is the higher one on the stage: "a stands above
// b" reads as a.bottom <= b.top.
Span spanOf(const ui::IBaseControl& control) {
    return {control.localToGlobal({0, 0}).y, control.localToGlobal({0, control.height()}).y};
}

/// The shown rows of a clipping container that its edge cuts through.
std::vector<int> rowsCut(const ui::ICanHaveChildren& container) {
    std::vector<int> cut;
    for (int i = 0; i < container.numChildren(); ++i) {
        const auto row = container.getChildAt(i);
        // A row is cut when it begins inside the container and ends beyond it. In a container 100
        // high, a row at 80 with a height of 30 ends at 110 and is reported; a row at 100 lies
        // wholly outside and is not, and neither is a hidden one.
        if (row->visible() && row->y() < container.height() && row->y() + row->height() > container.height()) {
            cut.push_back(i);
        }
    }
    return cut;
}

/// The steam locomotives' tiles of a player at level 1, on either layout: one that can be bought and one that waits
/// for a level.
class ShopTiles : public ShopScreen {
protected:
    // Loads the package itself, so the flag passed on to open() changes nothing more. Both fields
    // stay null if no fitting tile is found, which is why each check asserts them before use.
    void showLocomotives(bool phone) {
        load(phone);
        start(1);
        auto data = config();
        data->forcedIndexCategories = std::array{1, 1};
        open(data, phone);
        for (const auto& priceId : listedPrices()) {
            const auto found = tile(priceId);
            if (!found) {
                continue;
            }
            // The reference picks the slot by whether the tile shows requirements, and the next
            // line fills it only while it is empty. Each slot thus keeps the first tile of its
            // kind.
            auto& kind = control(*found, "lgRequirements").visible() ? locked : buyable;
            kind = kind ? kind : found;
        }
    }

    // The default interface is enough for position and visibility. A caller that needs the text or
    // the children of a control names the interface for it.
    template <class T = ui::IBaseControl>
    static T& control(const ShopItemRendererViewControllerZentile& tile, const char* id) {
        return *cast<T>(tile.view()->componentsMap().get(id));
    }

    /// What a locked tile lacks comes first; its attribute rows follow in the room left, and no row is cut.
    void expectRequirementsAboveWholeAttributeRows(bool phone) {
        showLocomotives(phone);
        ASSERT_TRUE(locked && buyable);
        const auto& requirements = control<ui::ICanHaveChildren>(*locked, "lgRequirements");
        const auto& attributes = control<ui::ICanHaveChildren>(*locked, "lgAttributes");
        // A tile without requirements shows its attribute rows where the view declares them, so
        // the buyable tile supplies the measure for the locked one.
        const Span declared = spanOf(control(*buyable, "lgAttributes"));
        // Empty containers would satisfy every comparison below, so both must have children first.
        ASSERT_GT(requirements.numChildren(), 0);
        ASSERT_GT(attributes.numChildren(), 0);
        EXPECT_LE(spanOf(requirements).bottom, spanOf(attributes).top);
        EXPECT_LE(spanOf(attributes).bottom, declared.bottom);
        EXPECT_GT(attributes.height(), 0) << "a row of attributes still shows";
        EXPECT_THAT(rowsCut(attributes), testing::IsEmpty());
        EXPECT_THAT(rowsCut(requirements), testing::IsEmpty());

        // Bound to an item that the player may buy, the tile's rows are where the view puts them again.
        locked->setData(Value(static_cast<const Object*>(buyable->item().get())));
        settle();
        EXPECT_FALSE(requirements.visible());
        // The attribute rows were pushed down for the locked item. Top and bottom must match the
        // declared place exactly, or a tile that the list uses again would keep the layout of the
        // item before.
        EXPECT_EQ(spanOf(attributes).top, declared.top);
        EXPECT_EQ(spanOf(attributes).bottom, declared.bottom);
    }

    /// A locomotive's era shows between its picture and its rows, and below the countdown of a price that ends.
    void expectTheEraUnderThePicture(bool phone) {
        showLocomotives(phone);
        ASSERT_TRUE(buyable);
        const auto& caption = control<ui::IHaveText>(*buyable, "lblCaptionProfit");
        const Span rows = spanOf(control(*buyable, "lgAttributes"));
        // Makes sure that the item has an era at all; two empty texts would be equal too.
        ASSERT_FALSE(buyable->item()->trainTypeText().value_or("").empty());
        EXPECT_EQ(caption.text(), buyable->item()->trainTypeText());
        EXPECT_TRUE(caption.visible());
        EXPECT_GE(spanOf(caption).top, spanOf(control(*buyable, "imgItem")).bottom);
        EXPECT_LE(spanOf(caption).bottom, rows.top);

        // A new item is built so that the listed one stays as it was. It gets the price and the
        // era of the listed one explicitly, and 90'000 ms, which is a minute and a half, makes the
        // countdown show.
        const auto ending = make<LocoItemDTO>(buyable->item()->definition().get());
        ending->setPriceDefinition(buyable->item()->priceDefinition().get());
        ending->setTrainTypeText(buyable->item()->trainTypeText());
        ending->setRemainingTime(90'000);
        buyable->setData(Value(static_cast<const Object*>(ending.get())));
        settle();
        const auto& countdown = control(*buyable, "scCountdown");
        ASSERT_TRUE(countdown.visible());
        EXPECT_EQ(caption.text(), buyable->item()->trainTypeText());
        // The countdown takes the place at the picture's foot, so the caption has to give way
        // downwards and still end above the rows.
        EXPECT_GE(spanOf(caption).top, spanOf(countdown).bottom);
        EXPECT_LE(spanOf(caption).bottom, spanOf(control(*buyable, "lgAttributes")).top);
    }

    /// The owned count of a price that ends stands above its countdown, for a pack as for a single item, and the
    /// picture ends above it too.
    void expectTheCountAboveTheCountdown(bool phone) {
        showLocomotives(phone);
        ASSERT_TRUE(buyable);
        for (const bool pack : {false, true}) {
            const auto ending = make<LocoItemDTO>(buyable->item()->definition().get());
            ending->setPriceDefinition(buyable->item()->priceDefinition().get());
            ending->setRemainingTime(90'000);
            // An owned amount is needed for the count to show at all; here it has to share the
            // card with the countdown.
            ending->setAmountTotal(2);
            ending->setIsBulk(pack);
            buyable->setData(Value(static_cast<const Object*>(ending.get())));
            settle();
            const auto& count = control(*buyable, "imgItemAmount");
            const auto& countdown = control(*buyable, "scCountdown");
            // The position of a hidden control proves nothing, so both have to be in sight before
            // they are compared.
            ASSERT_TRUE(count.visible() && countdown.visible()) << (pack ? "pack" : "item");
            EXPECT_LE(spanOf(count).bottom, spanOf(countdown).top) << (pack ? "pack" : "item");
            EXPECT_LE(spanOf(control(*buyable, "imgItem")).bottom, spanOf(countdown).top) << (pack ? "pack" : "item");
        }
    }

    /// Without a countdown the owned count stands under the picture, off a wagon's or an engine's wheels: a pack's
    /// as an item's, and also on a card that showed a countdown for the item before, whose picture is whole again.
    void expectTheCountUnderThePicture(bool phone) {
        showLocomotives(phone);
        ASSERT_TRUE(buyable);
        const auto& picture = control(*buyable, "imgItem");
        // The height is taken before any item with a countdown is bound, and serves as the measure
        // of a whole picture.
        const double pictureHeight = picture.height();
        for (const bool pack : {false, true}) {
            // Binds an item with a countdown first and then one without, and checks only the
            // second. The tile has thus just made room for a countdown, and must give the picture
            // its full height back.
            for (const double remaining : {90'000.0, 0.0}) {
                const auto owned = make<LocoItemDTO>(buyable->item()->definition().get());
                owned->setPriceDefinition(buyable->item()->priceDefinition().get());
                owned->setAmountTotal(2);
                owned->setIsBulk(pack);
                owned->setRemainingTime(remaining);
                buyable->setData(Value(static_cast<const Object*>(owned.get())));
            }
            settle();
            const auto& count = control(*buyable, "imgItemAmount");
            const char* kind = pack ? "pack" : "item";
            ASSERT_TRUE(count.visible()) << kind;
            ASSERT_FALSE(control(*buyable, "scCountdown").visible()) << kind;
            EXPECT_GE(spanOf(count).top, spanOf(control(*buyable, "imgItem")).bottom) << kind;
            EXPECT_LE(spanOf(count).bottom, spanOf(control(*buyable, "scAttributesBackground")).top) << kind;
            EXPECT_EQ(picture.height(), pictureHeight) << kind;
        }
    }

    /// The tooltip of what the player owns shows while the pointer is on the price, over the foot of the picture:
    /// it leaves the name, the corner marks of a tablet's card, the countdown, the owned count, the rows and the
    /// price in sight.
    void expectThePriceTooltipOverThePicture(bool phone) {
        showLocomotives(phone);
        ASSERT_TRUE(buyable);
        auto& tooltip = control(*buyable, "grpShopTooltip");
        auto& price = control<ui::NestedView>(*buyable, "cfcBuyForMaterial");
        ASSERT_FALSE(tooltip.visible());
        const auto buy = price.component<ui::Button>("btnBuy");
        // The tooltip follows the button's mouse-over signal, so the test sends that signal
        // without moving a pointer.
        buy->onMouseOver().dispatch();
        EXPECT_TRUE(tooltip.visible());

        const Span shown = spanOf(tooltip);
        EXPECT_GE(shown.top, spanOf(control(*buyable, "imgHeader")).bottom);
        // Only the tablet's card is held to this bound, so on a phone the tooltip may reach as
        // high as the corner mark.
        if (!phone) {
            EXPECT_GE(shown.top, spanOf(control(*buyable, "imgSpecialIcon")).bottom);
        }
        // The tooltip has to end above the top of each of these three; the message names the one
        // that it covers.
        for (const char* below : {"scCountdown", "imgItemAmount", "scAttributesBackground"}) {
            EXPECT_LE(shown.bottom, spanOf(control(*buyable, below)).top) << below;
        }
        EXPECT_LE(shown.bottom, spanOf(*buy).top);
        EXPECT_LE(shown.bottom, spanOf(control(*buyable, "imgBackground")).bottom);
        EXPECT_LE(spanOf(control(*buyable, "grpMaterials")).bottom, shown.bottom);
    }

    // Both references keep their tiles' controllers alive, even after the list has given the
    // renderer another one.
    Ref<ShopItemRendererViewControllerZentile> locked;
    Ref<ShopItemRendererViewControllerZentile> buyable;
};

TEST_F(ShopTiles, TheOwnedCountStandsAboveTheCountdownOnATablet) {
    expectTheCountAboveTheCountdown(false);
}

TEST_F(ShopTiles, TheOwnedCountStandsAboveTheCountdownOnAPhone) {
    expectTheCountAboveTheCountdown(true);
}

TEST_F(ShopTiles, TheOwnedCountStandsUnderThePictureOnATablet) {
    expectTheCountUnderThePicture(false);
}

TEST_F(ShopTiles, TheOwnedCountStandsUnderThePictureOnAPhone) {
    expectTheCountUnderThePicture(true);
}

TEST_F(ShopTiles, ALockedTileListsWhatItLacksAboveWholeAttributeRowsOnATablet) {
    expectRequirementsAboveWholeAttributeRows(false);
}

TEST_F(ShopTiles, ALockedTileListsWhatItLacksAboveWholeAttributeRowsOnAPhone) {
    expectRequirementsAboveWholeAttributeRows(true);
}

TEST_F(ShopTiles, ALocomotivesEraShowsUnderItsPictureOnATablet) {
    expectTheEraUnderThePicture(false);
}

TEST_F(ShopTiles, ALocomotivesEraShowsUnderItsPictureOnAPhone) {
    expectTheEraUnderThePicture(true);
}

TEST_F(ShopTiles, ThePriceTooltipShowsOverThePictureOnATablet) {
    expectThePriceTooltipOverThePicture(false);
}

TEST_F(ShopTiles, ThePriceTooltipShowsOverThePictureOnAPhone) {
    expectThePriceTooltipOverThePicture(true);
}

TEST_F(ShopTiles, ATileGivenItsItemBeforeItsContextShowsTheItemOnceTheContextComes) {
    showLocomotives(false);
    ASSERT_TRUE(buyable);
    Ref<ui::ListRenderer> renderer;
    // The tile holds no way back to its renderer, so the renderer is found by comparing
    // controllers in the pool.
    for (const auto& each : screen->itemsListController()->listItems->getRendererPool()) {
        if (each->getController() == buyable) {
            renderer = each;
        }
    }
    ASSERT_TRUE(renderer);
    const auto& first = *buyable;
    // The item and the caption are taken before the tile is detached. The caption is a copy, so it
    // remains the expected text whatever happens to the old view.
    const auto shown = first.item();
    ASSERT_TRUE(shown);
    const std::string caption = control<ui::IHaveText>(first, "lblCaption").text();
    ASSERT_FALSE(caption.empty());
    const Value context(static_cast<const Object*>(screen->itemsListController().get()));
    const Value item(static_cast<const Object*>(shown.get()));

    // A fresh row that meets its item while the list has no context for it yet.
    renderer->setController(nullptr);
    // The context is emptied before the new controller is attached. In the other order the row
    // would meet the old context, and the case under test would not arise.
    renderer->setContext(Value());
    const auto row = make<ShopItemRendererViewControllerZentile>();
    renderer->setController(row.get());
    renderer->setIndex(0, item, true);
    EXPECT_EQ(row->item(), shown) << "the item is kept";
    // Giving the context must be enough to show the kept item; setIndex is not called again. The
    // context is the list's controller, as it was for the tile before.
    renderer->setContext(context);
    settle();
    EXPECT_EQ(row->item(), shown);
    EXPECT_EQ(control<ui::IHaveText>(*row, "lblCaption").text(), caption) << "the item shows once the context comes";
}

TEST_F(ShopScreen, ForcedPricesAreListedInTheirOrderWhateverTheCategory) {
    start();
    auto data = config();
    // The ids are in no sorted order, so a list that sorted them would fail. Choosing another
    // category afterwards must not replace them.
    data->forcedPrices = std::vector<std::string>{"3", "11", "1"};
    open(data);
    EXPECT_THAT(listedPrices(), ElementsAre("3", "11", "1"));
    choose(5, 0);
    EXPECT_THAT(listedPrices(), ElementsAre("3", "11", "1"));
    EXPECT_EQ(screen->itemsListController()->listItems->scrollPosition(), 0);
}

// The shops opened on a few prices, from the museum, a contract or the yard, name both their levels "All"; the special
// offer's category and sub-category share their name too.
TEST_F(ShopScreen, TheCaptionNamesASubCategoryOnlyWhereItsNameDiffersFromItsCategorys) {
    start();
    // Joins what the header shows into one text. The second name is added only while its label is
    // visible, and " slash?" is added when the slash and that label disagree, so a stray or
    // missing slash fails the same comparison.
    const auto header = [this] {
        const auto& shown = *screen->headerController();
        return shown.lblCaptionCategory->text() +
               (shown.lblCaptionSubCategory->visible() ? " / " + shown.lblCaptionSubCategory->text() : "") +
               (shown.lblCaptionCategorySlash->visible() == shown.lblCaptionSubCategory->visible() ? "" : " slash?");
    };
    // Both levels get the same name here, so the header must show it once and without a slash.
    open(make<ShopViewConfig>("", make<PricesShopStructure>(std::vector<std::string>{"3"}, "GBM11", "GBM11")));
    EXPECT_EQ(header(), texts->getString("GBM11"));
    close();

    open(config());
    EXPECT_EQ(header(), texts->getString("SHOP_SPECIAL_OFFER"));
    choose(1, 0);
    EXPECT_EQ(header(), "Locomotives / " + texts->getString("GBM11"));
}

/// The header's gold and gems at the largest amount that the sample content lets a material reach: each figure stands
/// after its icon and inside its button.
class ShopHeader : public ShopScreen {
protected:
    void expectTheCapToFitInEachButton(bool phone) {
        load(phone);
        start();
        // Set after start(), which gives its own smaller stock and would overwrite the cap.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, MATERIAL_CAP);
        game.materials()->setPlayerMaterial(MaterialId::GEM, MATERIAL_CAP);
        open(config(), phone);
        const auto& header = *screen->headerController();
        ASSERT_TRUE(header.btnGold && header.btnGems);
        // Each entry pairs a figure with the icon that it must follow and the button that it must
        // stay inside; the name tells which of the two failed.
        const Counter counters[] = {
            {"gold", header.btnGold->labelControl(), header.btnGold->iconControl(), header.btnGold},
            {"gems", header.btnGems->labelControl(), header.btnGems->iconControl(), header.btnGems},
        };
        expectTheCapToFitBesideTheIcons(counters, 0);
    }
};

TEST_F(ShopHeader, TheLargestAmountOfGoldAndGemsFitsInTheirButtonsOnATablet) {
    expectTheCapToFitInEachButton(false);
}

TEST_F(ShopHeader, TheLargestAmountOfGoldAndGemsFitsInTheirButtonsOnAPhone) {
    expectTheCapToFitInEachButton(true);
}

TEST_F(ShopScreen, APacksTileTellsHowManyItHolds) {
    start();
    auto data = config();
    data->forcedPrices = std::vector<std::string>{"66"};
    open(data);
    const auto pack = tile("66");
    ASSERT_TRUE(pack);
    // The amount stands in a nested view of the tile, so the tile has to be in its pack state
    // before the nested label means anything.
    EXPECT_EQ(pack->view()->currentState(), ShopItemRendererViewControllerZentile::BULK_STATE);
    const auto& bulk = cast<ui::NestedView>(pack->view()->componentsMap().get("cfcBulk"))->componentsMap();
    EXPECT_EQ(cast<ui::IHaveText>(bulk.get("lblBulkAmount"))->text(), "3 in the pack");
}

// The information dialog only lists what a mystery depot may hold: a pack of wagons sent there showed nothing, and the
// preview's arrows closed the preview on reaching it.
TEST_F(ShopScreen, APackOfWagonsOpensInThePreviewWithItsAmountAndTheArrowsStepOverIt) {
    start();
    auto data = config();
    // The pack stands between two other prices, so the preview can step off it with one arrow and
    // back onto it with the other.
    data->forcedPrices = std::vector<std::string>{"10", "66", "13"};
    open(data);
    // Collects the requests for the information dialog. It must still be empty at the end, after
    // the pack was reached both by a tap and by an arrow.
    std::vector<std::string> asked;
    game.context->dispatcher()->addEventListener(
        ShopEvent::REQUESTED_ITEM_INFO,
        unowned([&](core::DispatcherEvent* event) { asked.push_back(cast<ShopEvent>(event)->priceId); }));
    const auto& preview = screen->previewScreenView();
    const auto& components = screen->cfItemDetailView->componentsMap();
    const auto& bulk = cast<ui::NestedView>(components.get("cfcBulk"))->componentsMap();
    // Used twice, once when the tap opens the pack and once when the arrow returns to it, so both
    // ways must give the same view.
    const auto expectThePack = [&] {
        ASSERT_TRUE(preview->isShowed());
        EXPECT_EQ(preview->currentData()->priceId(), "66");
        EXPECT_EQ(screen->cfItemDetailView->currentState(), PreviewScreenViewZentile::BULK_STATE);
        EXPECT_EQ(cast<ui::IHaveText>(bulk.get("lblBulkAmount"))->text(), "3 in the pack");
        EXPECT_FALSE(cast<ui::IBaseControl>(bulk.get("grpSave"))->visible()) << "it saves coins, not gems";
    };

    screen->itemsListController()->onItemThumbTriggered(tile("66")->item());
    expectThePack();
    preview->onAction().dispatch(PreviewScreenViewAction::NEXT);
    ASSERT_TRUE(preview->isShowed());
    EXPECT_EQ(preview->currentData()->priceId(), "13");
    // Leaving the pack must also take the view out of its pack state, or the next item would still
    // show an amount.
    EXPECT_EQ(screen->cfItemDetailView->currentState(), PreviewScreenViewZentile::DEFAULT_STATE);
    preview->onAction().dispatch(PreviewScreenViewAction::PREV);
    expectThePack();
    EXPECT_THAT(asked, testing::IsEmpty());
}

TEST_F(ShopScreen, InformationOnAMysteryDepotIsAskedForInsteadOfAPreview) {
    start();
    auto data = config();
    data->forcedIndexCategories = std::array{9, 0};
    open(data);
    ASSERT_FALSE(listedPrices().empty());
    const auto depot = tile(listedPrices().front());
    ASSERT_TRUE(depot);
    // Confirms that this category really begins with a depot. With another kind of item, the
    // checks below would test something else.
    ASSERT_EQ(depot->item()->objectTypeId(), ObjectType::MYSTERY_DEPOT);
    std::vector<std::string> asked;
    game.context->dispatcher()->addEventListener(
        ShopEvent::REQUESTED_ITEM_INFO,
        unowned([&](core::DispatcherEvent* event) { asked.push_back(cast<ShopEvent>(event)->priceId); }));

    screen->itemsListController()->onItemThumbTriggered(depot->item());

    EXPECT_THAT(asked, ElementsAre(depot->item()->priceId()));
    EXPECT_FALSE(screen->previewScreenView()->isShowed());
    EXPECT_TRUE(screen->itemsListController()->listItems->visible());
}

TEST_F(ShopScreen, OpenedFromTheConstructionYardSendsItsBuysToStorageAndShowsBack) {
    start();
    auto data = config();
    data->forcedIndexCategories = std::array{1, 1};
    // Set before open(), as the screen gets the flag together with its data.
    data->isOpenedFromCY = true;
    // Starts as false, so the test also fails when no buy is requested at all.
    bool toStorage = false;
    game.context->dispatcher()->addEventListener(
        ShopEvent::REQUESTED_BUY_ITEM,
        unowned([&](core::DispatcherEvent* event) { toStorage = cast<ShopEvent>(event)->buildableToStorage; }));
    open(data);
    EXPECT_FALSE(screen->btnStorage->visible());
    screen->buyItem("1");
    EXPECT_TRUE(toStorage);
}

TEST_F(ShopScreen, ReopeningRestoresTheCategoryAndItsListPosition) {
    start();
    open(config());
    choose(1, 0);
    const auto& list = screen->itemsListController()->listItems;
    // A list that cannot scroll has only one position, and restoring it would prove nothing.
    ASSERT_GT(list->maxScrollPosition(), 0);
    // Half way down, so that neither a reset to the start nor a jump to the end passes for a
    // restored position. The position is then read back from the list, which may settle on another
    // value than the one asked for.
    list->setScrollPosition(list->maxScrollPosition() / 2);
    const int position = list->scrollPosition();
    const auto category = bar().categoryUId();

    // The screens context keeps a closed screen, and opens that same one the next time.
    screen->deinit();
    // The new data forces no category, and the fixture adds none because the screen already
    // exists. What shows now comes from the screen's own memory.
    open(config());

    EXPECT_EQ(bar().categoryUId(), category);
    EXPECT_EQ(list->scrollPosition(), position);
}

TEST_F(ShopScreen, AShorterListLeavesThePositionOfTheCategoryBeforeIt) {
    start();
    open(config());
    choose(1, 0);
    const auto& list = screen->itemsListController()->listItems;
    list->setScrollPosition(list->maxScrollPosition());
    const int farEnd = list->scrollPosition();
    // Positions are kept by category, and this id is the key under which the long list's one is
    // looked up later.
    const auto all = bar().categoryUId();
    ASSERT_GT(farEnd, 0);

    // The hyperloop lists one locomotive, so its list cannot scroll as far.
    choose(1, 5);
    // The short list had to move to a smaller position when it took over. That must not be written
    // down for the category that was left.
    EXPECT_EQ(screen->itemsListController()->listPosition(all), farEnd);
    choose(1, 0);
    EXPECT_EQ(list->scrollPosition(), farEnd);
}

// The arrows page a list; its last page must show the last items, whether they fill it or not.
TEST_F(ShopScreen, PagingTheCollectionsAndTheTilesToTheirEndShowsTheLastOnes) {
    start();
    open(config());
    choose(1, 0);
    for (const auto& list : {bar().listMainCategory, screen->itemsListController()->listItems}) {
        const int count = list->dataProvider()->length();
        // The list must hold more than one page, or its last page would also be its first.
        ASSERT_GT(count, list->itemsPerPage()) << list->id();
        list->setPage(list->lastPage());
        std::vector<int> shown;
        for (const auto& renderer : list->getRendererPool()) {
            shown.push_back(renderer->index());
        }
        // Indexes count from zero, so the last of 10 items has index 9. It must be among the rows
        // in the pool; on failure the message lists the indexes that were there.
        EXPECT_NE(std::ranges::find(shown, count - 1), shown.end())
            << list->id() << ": " << ::testing::PrintToString(shown);
    }
}

TEST_F(ShopScreen, AnEmptySearchResultShowsTheListsOwnText) {
    start();
    open(config());
    choose(1, 0);
    // Hands an empty result straight to the list, so neither typing nor a timer takes part.
    screen->itemsListController()->setListDataSearch(ui::ListProvider::createFrom(std::vector<Ref<BaseItemDTO>>{}));
    EXPECT_TRUE(screen->itemsListController()->scEmptyText->visible());
    EXPECT_EQ(screen->itemsListController()->lblEmptyText->text(), texts->getString("STM34"));
}

TEST_F(ShopScreen, ThePurchaseOfAnotherOwnerStampsNothingButCloseAfterBuyStillCloses) {
    start();
    auto data = config();
    data->forcedIndexCategories = std::array{2, 1};
    data->closeAfterBuy = true;
    open(data);
    // The event is sent by the test for another owner, so no purchase of the player's takes place.
    // The tile must ignore it, but closeAfterBuy reacts to the event all the same.
    const auto purchase = make<ShopEvent>(ShopEvent::PURCHASED, "11", "contractor_1");
    game.context->dispatch(purchase);
    EXPECT_FALSE(tile("11")->isStampShown());
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_F(ShopScreen, AnUnmetRequirementShowsTheLockAndNoBuyButtonInThePreview) {
    start();
    auto data = config();
    // The diesel era, which the player does not own.
    data->forcedIndexCategories = std::array{1, 2};
    open(data);
    ASSERT_FALSE(listedPrices().empty());
    const auto item = tile(listedPrices().front());
    ASSERT_TRUE(item);
    screen->itemsListController()->onItemThumbTriggered(item->item());
    const auto& preview = screen->previewScreenView();
    ASSERT_TRUE(preview->isShowed());
    const auto& components = screen->cfItemDetailView->componentsMap();
    // The lock takes the place of all the ways to pay: both buttons are hidden, the one for the
    // price's materials and the one for gems.
    EXPECT_TRUE(as<ui::IBaseControl>(components.get("scLocked"))->visible());
    EXPECT_FALSE(as<ui::IBaseControl>(components.get("scButtonsStorage"))->visible());
    const auto& price = cast<ui::NestedView>(components.get("cfcBuyForMaterial"))->componentsMap();
    for (const char* id : {"btnBuy", "btnBuyForGems"}) {
        EXPECT_FALSE(cast<ui::IBaseControl>(price.get(id))->visible()) << id;
    }

    // Past the list's end there is no item, and the preview closes.
    preview->onAction().dispatch(PreviewScreenViewAction::END);
    // END goes to the last item and keeps the preview open. NEXT then finds nothing beyond it and
    // closes the preview, which has to be opened again to try BACK.
    EXPECT_TRUE(preview->isShowed());
    preview->onAction().dispatch(PreviewScreenViewAction::NEXT);
    EXPECT_FALSE(preview->isShowed());
    screen->itemsListController()->onItemThumbTriggered(item->item());
    preview->onAction().dispatch(PreviewScreenViewAction::BACK);
    EXPECT_FALSE(preview->isShowed());
    EXPECT_TRUE(screen->itemsListController()->listItems->visible());
}

TEST_F(ShopScreen, ThreeLettersTypedQuicklySearchOnceAndTheToggleTurnsTheLevelOrder) {
    // The search field needs a host for its text, and it has to be there before the screen is
    // opened. The fixture's destructor takes it away again.
    ui::TextInputWrapper::init(&host::overlay());
    start();
    open(config());
    choose(1, 0);
    // The full category, kept to tell that nothing was filtered too early and that closing the
    // search brings the same list back.
    const auto category = listedPrices();
    int searches = 0;
    bar().onSearchChange().add(unowned([&] { ++searches; }));
    const auto levels = [this] {
        std::vector<int> shown;
        const auto& items = screen->currentListDataProvider();
        for (int i = 0; i < items->length(); ++i) {
            shown.push_back(cast<BaseItemDTO>(items->getItemAt(i).asObject())->priceDefinition()->level());
        }
        return shown;
    };

    const auto& controls = screen->mainView()->componentsMap();
    // Opening the search is what creates the text field, so the field can be fetched only
    // afterwards, as the newest one in the overlay.
    as<ui::ICanBeSelected>(controls.get("btnSearch"))->setSelected(true);
    const auto field = host::overlay().textFields().back();
    // The timers tick once a frame.
    const auto wait = [](int ms) {
        // Moves the timers on in steps of 20 ms without real waiting, so the time is exact as long
        // as ms is a multiple of 20.
        for (int waited = 0; waited < ms; waited += 20) {
            core::IdTimer::processTick(20);
        }
    };
    // Each pause of 300 ms is shorter than the half second that the search waits for, and the next
    // letter starts the wait anew. After the last letter 300 + 160 = 460 ms bring no search yet;
    // another 80 make 540 and bring exactly one.
    for (const char* typed : {"i", "in", "ine"}) {
        field->setText(typed);
        wait(300);
    }
    wait(160);
    EXPECT_EQ(searches, 0) << "the typing has not paused for half a second yet";
    EXPECT_EQ(listedPrices(), category);
    wait(80);
    EXPECT_EQ(searches, 1);
    const auto found = listedPrices();
    ASSERT_GT(found.size(), 1u);
    EXPECT_NE(found, category);
    // With a single level the list would count as sorted both ways, and turning the order would
    // show nothing.
    ASSERT_LT(levels().front(), levels().back()) << "the matches have more than one level";
    EXPECT_TRUE(std::ranges::is_sorted(levels()));
    wait(1000);
    EXPECT_EQ(searches, 1);

    // The toggle counts as one more change of the search. The matches stay the same and only their
    // order turns, from the lowest level first to the highest first.
    as<ui::ICanBeSelected>(controls.get("btnSort"))->setSelected(true);
    EXPECT_EQ(searches, 2);
    EXPECT_TRUE(std::ranges::is_sorted(levels(), std::greater<>()));
    EXPECT_THAT(listedPrices(), testing::UnorderedElementsAreArray(found));

    // Closing the search lists the category again.
    as<ui::ICanBeSelected>(controls.get("btnSearch"))->setSelected(false);
    EXPECT_EQ(listedPrices(), category);
}

/// The sample world's steam locomotives, drawn from what the content tool built.
class SampleShop : public ShopScreen {
protected:
    void show(bool phone, int width, int height, const std::string& name, bool searching = false) {
        const host::OffscreenGraphics pixels(width, height);
        TestContent content{true};
        // Loaded here with the wanted size, so that open() finds a package and does not load one
        // in its default size.
        load(phone, width, height);
        start();
        auto data = config();
        data->forcedIndexCategories = std::array{1, 1};
        open(data);
        const auto database = game.get<IDefinitionsDatabase>();
        // The first opening serves to learn which tiles appear and which thumbnails they need. The
        // shop is then closed and opened again, so that the tiles ask for their pictures once
        // these are being served.
        for (const auto& priceId : listedPrices()) {
            const auto item = tile(priceId);
            if (item) {
                const std::string id = ResourcesContext::getThumbResourceId(item->item()->definition().get());
                content.serve(id, TestContent::built(id));
            }
        }
        close();
        open(data);
        content.settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        if (searching) {
            // A price that ends soon shows its countdown over its picture.
            std::vector<Ref<ShopItemRendererViewControllerZentile>> shown;
            for (const auto& priceId : listedPrices()) {
                if (const auto found = tile(priceId)) {
                    shown.push_back(found);
                }
            }
            ASSERT_GE(shown.size(), 2u);
            const auto& first = shown.front();
            const auto& other = shown.back();
            const Ref<BaseItemDTO> item = first->item();
            // Changes the listed item itself, so the tile has to be bound anew to notice it.
            // Another item is bound in between, which makes the second binding a real change of
            // item and not a repeat of the one already shown.
            item->setRemainingTime(90'000);
            first->setData(Value(static_cast<const Object*>(other->item().get())));
            first->setData(Value(static_cast<const Object*>(item.get())));
            settle();
            std::cout << "screenshot: " << screenshot(name + "-limited").string() << "\n";
            if (phone) {
                // The collections' row, with its longest names.
                cast<FiltersCompositeView2Zentile>(screen->filtersController())->onBackButton();
                settle();
                std::cout << "screenshot: " << screenshot(name + "-collections").string() << "\n";
            }
            // The open search lies over the sub-categories and the level filter.
            const auto& controls = phone ? screen->cfcFilter->componentsMap() : screen->mainView()->componentsMap();
            const auto search = as<ui::ICanBeSelected>(controls.get("btnSearch"));
            ASSERT_TRUE(search);
            search->setSelected(true);
            settle();
            std::cout << "screenshot: " << screenshot(name + "-search").string() << "\n";
        }
        close();
        // The content settles once more after the shop has closed, before it and the graphics go
        // out of scope at the end of the function.
        content.settle();
    }
};

// A phone of 19.5 by 9 and a tablet of 16 by 10, each in its own package.
TEST_F(SampleShop, OnAPhone) {
    show(true, 1560, 720, "shop-phone", true);
}

TEST_F(SampleShop, OnATablet) {
    show(false, 1280, 800, "shop-tablet", true);
}

} // namespace
} // namespace duzeva::game
