/*
 * Checks the popups that open when the player receives a package offer: the gems, material, flash
 * and package kinds, chosen by the offer's type. Helpers build an offer from JSON, hand it to the
 * player model and read labels, rows and states from whichever popup then stands on the popup
 * layer. Closing and buying are judged by the events recorded for the purchase request and for the
 * closed offer, in their order. A second fixture lays out the wagons panel of a package offer and
 * measures it on a tablet and on a phone. Prices and the bought mark are set on an offer before it
 * is shown.
 */
#include "../dialogs/GameDialogsFixture.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/gui/UIControllersContext.h"
#include "game/view/popups/OfferPictures.h"
#include "game/view/popups/dezar/PackageOfferDezarController.h"
#include "game/view/popups/flash_offer/PackageFlashOfferController.h"
#include "game/view/popups/package_offer/PackageOfferController.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "support/game/view/StageBox.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An entry of an offer, of a package with one product.
std::string entry(const std::string& id, const std::string& category, const std::string& product,
                  double priceKoef = 1) {
    // The product text lands inside a JSON array, so a caller may pass several objects joined by
    // commas. The id "8" gives the reference identifier "o_8", and the category decides which list
    // of the gems popup the package goes to.
    return fmt::format(R"({{"package_id": "{0}", "package_identifier": "o_{0}", "price_koef": {1},
        "definition": {{"id": "{0}", "package_category": "{2}", "icon": "gems-small",
                        "store_id": {{"1": "store_{0}"}}, "product": {{"1": [{3}]}}}}}})",
                       id, priceKoef, category, product);
}

// The amount includes the bonus: gems(1200, 200) appears in the popup as "1000 +200".
std::string gems(int amount, double bonus) {
    return fmt::format(
        R"({{"object_type_id": "material", "object_def_id": "2", "amount": {}, "bonus_amount": {}, "item_type": "gem"}})",
        amount, bonus);
}

/// The offer popups over the game's HUD, with the player's offer made here.
class OfferPopups : public GameDialogs {
protected:
    OfferPopups() {
        start(false, 1280, 800, registerWithStandInHud);
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        settle(2);
        // Recording starts after the HUD has settled, so events from the start-up do not reach the
        // tests.
        game.record({PaymentEvent::REQUESTED_BUY_PACKAGE, PromoOfferEvent::PROMO_OFFER_CLOSED});
    }

    /// Makes the offer the player's, which opens its popup; `secondsLeft` from now.
    Ref<PackagesOffer> offer(const std::string& type, const std::vector<std::string>& entries, double secondsLeft) {
        // This builds the offer alone; show gives it to the player and so opens the popup. In
        // between, a test can still set prices on its packages.
        const std::string json = fmt::format(
            R"({{"offer_id": "7", "offer_type": "{}", "title_loc": "OFFER_DEAL_TITLE", "desc_loc": "OFFER_DEAL_INFO",
                "header_id": "billsdeal-header", "end_time": {}, "packages": [{}]}})",
            type, numberToText(game.serverTime() / 1000 + secondsLeft), text::join(entries, ","));
        return make<PackagesOffer>(parseJson(json), game.get<IPurchaseService>());
    }

    // Settles afterwards, so that the popup has opened, or has closed itself again, before the
    // test looks.
    void show(const Ref<PackagesOffer>& offer) {
        game.player()->setPackageOffer(offer);
        settle(2);
    }

    // Gives null when no popup is open, which is how the tests see that one has closed. The
    // helpers below use the result unchecked, so they need an open popup.
    Ref<BaseViewController> popup() const { return as<BaseViewController>(root->popups()->currentController()); }

    std::string label(const std::string& id) const { return popup()->mainView()->component<ui::IHaveText>(id)->text(); }

    /// Each shown row of a list as "COUNT BONUS PRICE".
    std::vector<std::string> rows(const char* listId) const {
        // Each text joins the count and the bonus with a space, such as "1000 +200". Rows that the
        // pool holds but hides are skipped.
        std::vector<std::string> texts;
        for (const auto& renderer : popup()->mainView()->component<ui::ListControl>(listId)->getRendererPool()) {
            if (!renderer->view()->visible()) {
                continue;
            }
            const auto view = renderer->view();
            texts.push_back(view->component<ui::IHaveText>("lblGemsCount")->text() + " " +
                            view->component<ui::IHaveText>("lblBonusAmount")->text());
        }
        return texts;
    }

    // Triggers the button's signal directly and settles, so a popup that closes on the press is
    // gone when this returns.
    void pressInPopup(const std::string& id) {
        popup()->mainView()->component<ui::IHaveInteraction>(id)->onTriggered().dispatch();
        settle(2);
    }
};

TEST_F(OfferPopups, AGemsOfferListsItsMainPackagesFirstInTheOffersOrderAndABuyClosesIt) {
    show(offer("4",
               {entry("1", "", gems(100, 0)), entry("2", "main", gems(1200, 200)), entry("3", "Main", gems(300, 50)),
                entry("4", "main", gems(600, 100))},
               3600));
    ASSERT_TRUE(as<PackageOfferDezarController>(popup()));
    // The two "main" packages keep the offer's order, 2 and then 4, and the bonus is taken off the
    // count: 1200 - 200 = 1000 and 600 - 100 = 500.
    EXPECT_THAT(rows("listPrimaryPackages"), ElementsAre("1000 +200", "500 +100"));
    EXPECT_THAT(rows("listPackages"), ElementsAre("100 +0", "250 +50")) << "\"Main\" is not primary";
    // An hour left reads as the hour digits 01 and the minute digits 00.
    EXPECT_EQ(label("lblH0") + label("lblH1") + label("lblM0") + label("lblM1"), "0100");
    content->settle();
    std::cout << "screenshot: " << screenshot("offer-gems-tablet").string() << "\n";

    const auto list = popup()->mainView()->component<ui::ListControl>("listPrimaryPackages");
    list->getRendererPool().front()->view()->component<ui::IHaveInteraction>("btnBuy")->onTriggered().dispatch();
    settle(2);
    // The purchase request has to come before the word that the popup closed.
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(PaymentEvent::REQUESTED_BUY_PACKAGE, PromoOfferEvent::PROMO_OFFER_CLOSED));
    EXPECT_FALSE(popup());
}

TEST_F(OfferPopups, TheBackKeyClosesWithoutTheWordThatTheOfferPopupClosed) {
    show(offer("4", {entry("1", "main", gems(100, 0))}, 3600));
    ASSERT_TRUE(popup());
    // Unlike the popup's own ways of closing, the back key leaves no closing event behind.
    back();
    EXPECT_FALSE(popup());
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(OfferPopups, TheCountdownStaysAtZeroUntilTheEndHasPassedAndThenCloses) {
    show(offer("4", {entry("1", "main", gems(100, 0))}, 1.4));
    // After one of the 1.4 seconds 0.4 is left, which shows as 00 with the popup still open. After
    // two the end lies 0.6 seconds back, and the popup closes by itself and says so.
    run(1000);
    ASSERT_TRUE(popup());
    EXPECT_EQ(label("lblS0") + label("lblS1"), "00");
    run(1000);
    EXPECT_FALSE(popup());
    EXPECT_THAT(game.takeEvents(), ElementsAre(PromoOfferEvent::PROMO_OFFER_CLOSED));
}

TEST_F(OfferPopups, AnOfferReplacedWhileItShowsClosesItsPopup) {
    show(offer("4", {entry("1", "main", gems(100, 0))}, 3600));
    // Keeps the first popup, so that the check below can tell it from whatever stands there later,
    // including nothing.
    const auto shown = popup();
    ASSERT_TRUE(shown);
    // The new offer is of a kind without a popup, so nothing opens in its place.
    game.player()->setPackageOffer(offer("9", {entry("5", "main", gems(999, 0))}, 3600));
    // Runs a little over a second, which gives the popup time to notice that its offer is no
    // longer the player's.
    run(1100);
    EXPECT_NE(popup(), shown);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PromoOfferEvent::PROMO_OFFER_CLOSED));
}

// The higher price is the price times the factor, and the discount is what the price saves against
// it. For 19.99 and a factor of 2 that is 39.98 and 50%; for a factor of 1.5 the saving is 1 - 1 /
// 1.5, shown as 33%. A factor of exactly 1 still counts and gives "-0%", while no price, or a
// factor below 1, gives dashes.
TEST_F(OfferPopups, AFlashOfferShowsItsDiscountAndHigherPriceOrDashesWithoutAPrice) {
    struct Case {
        double price;
        double koef;
        const char* higher;
        const char* discount;
    };
    for (const Case& c :
         {Case{19.99, 2, "39.98", "-50%"}, Case{4.99, 1.5, "7.48", "-33%"}, Case{1234.5, 1, "1 234.50", "-0%"},
          Case{0, 2, "--", "--%"}, Case{4.99, 0, "--", "--%"}, Case{4.99, 0.5, "--", "--%"}}) {
        // Each case makes its own offer, as the price is set on that offer's package.
        const auto flash = offer("6", {entry("6", "main", gems(1200, 0), c.koef)}, 26 * 3600);
        const auto package = flash->getPackageReference(0)->orderPackageData();
        package->setPrice(c.price);
        // Without a price no formatted price is set either, which is why the buy button then shows
        // "--".
        if (c.price > 0) {
            package->setFormattedPrice("$" + numberToText(c.price));
        }
        show(flash);
        ASSERT_TRUE(as<PackageFlashOfferController>(popup())) << c.price;
        EXPECT_EQ(label("lblHigherPrice"), c.higher) << c.price << " " << c.koef;
        EXPECT_EQ(label("lblDiscount"), c.discount) << c.price << " " << c.koef;
        EXPECT_EQ(label("btnBuy"), c.price > 0 ? "$" + numberToText(c.price) : "--");
        EXPECT_EQ(label("lblGems"), "1 200");
        // The hours run past a day: 26 hours read as 26, not as a day and 2.
        EXPECT_EQ(label("lblCountdown"), "26:00:00");
        // Closes the popup before the next case opens its own.
        back();
    }
}

TEST_F(OfferPopups, APackageOfferShowsItsDiscountTheHigherPriceAndTheContractorsPictureOfItsType) {
    // The two calculations are called directly first, because the popup below covers a single pair
    // of numbers. A factor of 2 means that the price is half of the higher one, so 50.
    EXPECT_EQ(PackageOfferController::discountPercent(4.99, 2), 50);
    EXPECT_EQ(PackageOfferController::higherPriceText(4.99 * 2), "9.98");
    // A large amount loses its cents by cutting, not rounding: 999.99 * 1.5 is 1499.985 and gives
    // "1499". It also has no space between the thousands, unlike the flash offer's price.
    EXPECT_EQ(PackageOfferController::higherPriceText(999.99 * 1.5), "1499");
    EXPECT_EQ(PackageOfferController::higherPriceText(12.5 * 100), "1250");
    // Without a price, or with a factor below 1, there is no discount to name, and the result is
    // empty rather than 0.
    EXPECT_EQ(PackageOfferController::discountPercent(0, 2), std::nullopt);
    EXPECT_EQ(PackageOfferController::discountPercent(4.99, 0.5), std::nullopt);

    // The contractor's picture must be served before the popup asks for it.
    serveBuilt(ResourcesIdsFactory::getOfferPictureResourceId("contractor-bp"));
    const std::string locomotive =
        R"({"object_type_id": "locomotive", "object_def_id": "2", "amount": 1, "item_type": "main"})";
    const auto shown = offer("2", {entry("8", "main", locomotive, 2)}, 3600);
    const auto package = shown->getPackageReference(0)->orderPackageData();
    package->setPrice(4.99);
    package->setFormattedPrice("$4.99");
    show(shown);
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    EXPECT_EQ(label("lblDiscount"), "-50%");
    EXPECT_EQ(label("lblHigherPrice"), "9.98");
    EXPECT_EQ(label("lblPrice"), "$4.99");
    // The package holds a locomotive and no gems, so the gems label shows dashes.
    EXPECT_EQ(label("lblGemsAmount"), "--");
    // The view is in several states at once, one for the purchase limit and one for the wagons.
    // This package names no related price, so there is no wagons panel.
    EXPECT_TRUE(popup()->mainView()->isCurrentState(PackageOfferController::STATE_LIMIT_REACHED_OFF));
    EXPECT_TRUE(popup()->mainView()->isCurrentState(PackageOfferController::STATE_NO_WAGONS));
    // The picture arrives with the content, so its skin is checked after the content has settled.
    content->settle();
    EXPECT_TRUE(popup()->mainView()->component<ui::IHaveSkin>("imgContractor")->skin()) << "contractor-bp";
    back();

    // Bought: the limit is reached, and the button sells nothing.
    const auto bought = offer("2", {entry("8", "main", locomotive, 2)}, 3600);
    // The mark is set before the offer is shown, so the popup opens with its limit already
    // reached.
    bought->setIsBought(true);
    show(bought);
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->mainView()->isCurrentState(PackageOfferController::STATE_LIMIT_REACHED_ON));
    EXPECT_FALSE(popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->enabled());
    // The trigger is sent although the button is disabled, so the popup must not ask for a
    // purchase even then. The empty list also covers the first popup, which was closed with the
    // back key.
    popup()->mainView()->component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    settle(2);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(OfferPopups, APackageOffersBuyAsksForItsFirstPackageByIdAndReferenceAndCloses) {
    const std::string locomotive =
        R"({"object_type_id": "locomotive", "object_def_id": "2", "amount": 1, "item_type": "main"})";
    std::vector<std::string> asked;
    game.context->dispatcher()->addEventListener(
        PaymentEvent::REQUESTED_BUY_PACKAGE, unowned([&](core::DispatcherEvent* event) {
            // The package definition's id comes first and the identifier of its entry in the offer
            // second, as in "8 o_8". Both have to name the same package.
            const auto* payment = dynamic_cast<PaymentEvent*>(event);
            asked.push_back(payment->packageDefinitionId + " " + payment->packageReferenceIdentifier);
        }));
    // The package shown is the offer's first; a second one of the same offer must not be the one bought.
    show(offer("2", {entry("8", "main", locomotive, 2), entry("9", "main", locomotive, 2)}, 3600));
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    // A disabled button would sell nothing, so this has to hold before the press can prove
    // anything.
    ASSERT_TRUE(popup()->mainView()->component<ui::IBaseControl>("btnCollect")->enabled());
    pressInPopup("btnCollect");
    EXPECT_THAT(asked, ElementsAre("8 o_8"));
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(PaymentEvent::REQUESTED_BUY_PACKAGE, PromoOfferEvent::PROMO_OFFER_CLOSED));
    EXPECT_FALSE(popup());
}

TEST_F(OfferPopups, ALocomotiveOfASetHasFourTooltipRowsThatTheInfoButtonShows) {
    const std::string locomotive =
        R"({"object_type_id": "locomotive", "object_def_id": "3", "amount": 1, "item_type": "main"})";
    // This offer is of type 3 and still opens the same popup class as type 2.
    show(offer("3", {entry("9", "main", locomotive, 2)}, 3600));
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    const auto attributes = popup()->mainView()->component<ui::ICanHaveChildren>("grpAttributes");
    EXPECT_EQ(attributes->numChildren(), 4);
    const auto tooltip = popup()->mainView()->component<ui::IBaseControl>("grpTooltipInfo");
    // The tooltip starts hidden, and the one button both opens it and closes it again.
    EXPECT_FALSE(tooltip->visible());
    pressInPopup("btnInfo");
    EXPECT_TRUE(tooltip->visible());
    content->settle();
    std::cout << "screenshot: " << screenshot("offer-tooltip-tablet").string() << "\n";
    pressInPopup("btnInfo");
    EXPECT_FALSE(tooltip->visible());
}

/// The texts shown within `control`, the control itself included.
void shownTexts(const ui::IBaseControl& control, std::vector<std::string>& texts) {
    // A hidden control ends its whole branch, so children marked visible below it add no text.
    if (!control.visible()) {
        return;
    }
    // A control may carry text and also hold children, so both checks run. Its own text comes
    // before those of its children, which follow in child order.
    if (const auto* label = dynamic_cast<const ui::IHaveText*>(&control)) {
        texts.push_back(label->text());
    }
    if (const auto* group = dynamic_cast<const ui::ICanHaveChildren*>(&control)) {
        for (int i = 0; i < group->numChildren(); ++i) {
            shownTexts(*group->getChildAt(i), texts);
        }
    }
}

TEST_F(OfferPopups, TheExtensionThatComesWithAPackageIsNamedOnceUnderItsCaption) {
    const std::string locomotive =
        R"({"object_type_id": "locomotive", "object_def_id": "2", "amount": 1, "item_type": "main"})";
    const std::string slot =
        R"({"object_type_id": "extension2", "object_def_id": "30", "amount": 1, "item_type": "secondary"})";
    // Both products go into the one array of the package. The extension's item type, "secondary",
    // brings up the secondary part of the popup, which the test checks next.
    show(offer("2", {entry("8", "main", locomotive + "," + slot, 2)}, 3600));
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    ASSERT_TRUE(popup()->mainView()->isCurrentState(PackageOfferController::STATE_SECONDARY));
    const std::string name = label("lblSecondaryName");
    ASSERT_FALSE(name.empty());
    std::vector<std::string> texts;
    // Collects from the parent of the name label, so that the caption and any repeated name beside
    // it are found too.
    shownTexts(*popup()->mainView()->component<ui::IBaseControl>("lblSecondaryName")->parent(), texts);
    // Exactly two texts are allowed: a second label with the same name would make three and fail.
    EXPECT_THAT(texts, ElementsAre("And besides", name));
}

TEST_F(OfferPopups, APackageOfferWithoutAMainProductClosesQuietly) {
    // The package's category is "main" but its product has the item type "gem", and it is the
    // product that counts. The popup goes away without the closing event.
    show(offer("2", {entry("8", "main", gems(100, 0), 2)}, 3600));
    EXPECT_FALSE(popup());
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    // A main product of a kind that the popup does not draw is only logged: the offer and its price still show.
    const std::string destination =
        R"({"object_type_id": "destination", "object_def_id": "nowhere", "amount": 1, "item_type": "main"})";
    show(offer("3", {entry("9", "main", destination, 2)}, 3600));
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    // No price was set on this package, so the discount shows as dashes although its factor is 2.
    EXPECT_EQ(label("lblDiscount"), "--");
}

TEST_F(OfferPopups, AMaterialOfferTitlesItselfWithTheDescriptionAndNamesEachPackagesMaterial) {
    const std::string material =
        R"({"object_type_id": "material", "object_def_id": "2", "amount": 250, "item_type": "main"})";
    show(offer("5", {entry("1", "main", material)}, 3600));
    ASSERT_TRUE(as<PackageOfferDezarMaterialController>(popup()));
    // The title comes from the offer's desc_loc key, not from its title_loc.
    EXPECT_EQ(label("lblTitle"), offerText("OFFER_DEAL_INFO"));
    const auto list = popup()->mainView()->component<ui::ListControl>("listPrimaryPackages");
    ASSERT_FALSE(list->getRendererPool().empty());
    const auto row = list->getRendererPool().front()->view();
    EXPECT_EQ(row->component<ui::IHaveText>("lblGemsCount")->text(), "250");
    const std::string name = row->component<ui::IHaveText>("lblMaterialName")->text();
    EXPECT_FALSE(name.empty());
    // Dashes are what these popups show for a missing value, so a name that was really found is
    // neither empty nor "--".
    EXPECT_NE(name, "--");
}

TEST_F(OfferPopups, TheShownPackagesStandEvenlySpacedInTheMiddleOfTheWindowHoweverFewEachListHolds) {
    const auto material = [](int amount) {
        return fmt::format(
            R"({{"object_type_id": "material", "object_def_id": "2", "amount": {}, "item_type": "main"}})", amount);
    };
    // The cases mix even and uneven counts and leave either list empty in turn, since an empty
    // list must not shift the rest from the middle.
    const struct {
        const char* type;
        int primary;
        int others;
    } cases[] = {{"5", 2, 2}, {"5", 1, 1}, {"5", 1, 0}, {"5", 0, 1}, {"5", 2, 1},
                 {"4", 2, 1}, {"4", 1, 2}, {"4", 2, 2}, {"4", 0, 2}};
    for (const auto& [type, primary, others] : cases) {
        std::vector<std::string> entries;
        for (int i = 0; i < primary + others; ++i) {
            // Type 4 takes gem products with a bonus, while type 5 takes plain material. Each
            // package's amount is 100 more than the one before.
            const std::string product = *type == '4' ? gems(100 * (i + 1), 10) : material(100 * (i + 1));
            entries.push_back(entry(std::to_string(i + 1), i < primary ? "main" : "", product));
        }
        show(offer(type, entries, 3600));
        SCOPED_TRACE(testing::Message() << "offer " << type << ", " << primary << " primary, " << others << " others");
        ASSERT_TRUE(as<DezarOfferPopup>(popup()));
        // The left and right edges of each shown package, and the width of the lists' room, in the window's group.
        std::vector<std::pair<double, double>> packages;
        double windowWidth = 0;
        for (const char* id : {"listPrimaryPackages", "listPackages"}) {
            const auto list = popup()->mainView()->component<ui::ListControl>(id);
            windowWidth = list->parent()->width();
            for (const auto& renderer : list->getRendererPool()) {
                if (renderer->view()->visible()) {
                    // Adding the list's position to the row's gives edges that can be compared
                    // across the two lists, provided that both stand in the same parent.
                    const double left = list->x() + renderer->view()->x();
                    packages.emplace_back(left, left + renderer->view()->width());
                }
            }
        }
        // Confirms that no package is missing. It also keeps the first and last elements below
        // valid, as each case has at least one package.
        ASSERT_EQ(packages.size(), static_cast<std::size_t>(primary + others));
        // Pairs sort by their left edge, so the checks do not depend on which list stands on the
        // left.
        std::ranges::sort(packages);
        // The rows stand a few pixels into their slots.
        EXPECT_NEAR(packages.front().first, windowWidth - packages.back().second, 12);
        // The last primary package and the first other one are as far apart as two packages of one list.
        for (std::size_t i = 1; i + 1 < packages.size(); ++i) {
            // The first gap is the measure for those after it. With three packages this compares
            // one pair of gaps; with one or two there is nothing to compare and the loop does not
            // run.
            EXPECT_DOUBLE_EQ(packages[i + 1].first - packages[i].second, packages[1].first - packages[0].second)
                << "between packages " << i + 1 << " and " << i + 2;
        }
        // The popup has to be closed before the next case shows its offer.
        pressInPopup("btnClose");
        ASSERT_FALSE(popup());
    }
}

TEST_F(OfferPopups, BuyingThePackageOffersRelatedPriceClosesItAndAnotherPurchaseDoesNot) {
    // Written out here because entry has no place for a related price.
    const std::string related = fmt::format(
        R"({{"package_id": "8", "package_identifier": "o_8", "price_koef": 2,
            "definition": {{"id": "8", "package_category": "main", "related_price_id": "wagons_bulk",
                            "store_id": {{"1": "store_8"}}, "product": {{"1": [{}]}}}}}})",
        R"({"object_type_id": "locomotive", "object_def_id": "2", "amount": 1, "item_type": "main"})");
    show(offer("2", {related}, 3600));
    ASSERT_TRUE(as<PackageOfferController>(popup()));
    // The related price alone brings up the wagons panel; the same package without one is in the
    // state without wagons.
    EXPECT_TRUE(popup()->mainView()->isCurrentState(PackageOfferController::STATE_WAGONS));
    // The purchase of some other price must leave the popup open, which shows that it compares the
    // id instead of closing on each purchase.
    game.dispatch(make<ShopEvent>(ShopEvent::PURCHASED, "some_other_price"));
    settle(2);
    EXPECT_TRUE(as<PackageOfferController>(popup()));
    game.dispatch(make<ShopEvent>(ShopEvent::PURCHASED, "wagons_bulk"));
    settle(2);
    EXPECT_FALSE(popup());
    // The wagons were bought through the shop, so there is a closing event but no request to buy
    // the package.
    EXPECT_THAT(game.takeEvents(), ElementsAre(PromoOfferEvent::PROMO_OFFER_CLOSED));
}

/// The sample world's Prospector's pack, whose related price sells a pack of coaches, over the HUD of either layout.
class PackageOfferWagonsPanel : public GameDialogs {
protected:
    /// Gives the player `coaches` of the pack's coach, then the offer, which opens its popup.
    void showTheProspectorsPack(bool phone, int coaches) {
        start(phone, 1280, phone ? 720 : 800, registerWithStandInHud);
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        settle(2);
        const auto price = game.definition<PriceDefinition>(RELATED_PRICE);
        // An assertion that fails in this helper ends the helper alone; the test goes on and then
        // fails on the missing panel.
        ASSERT_TRUE(price);
        // The related price names an object by type and id. That object is the bulk pack, and its
        // item is the coach the player is to own.
        const auto bulk = as<BulkDefinition>(game.get<IDefinitionsDatabase>()->getDefinition(
            price->objectDefinitionType(), price->objectDefinitionId()));
        ASSERT_TRUE(bulk && bulk->getBulkItem());
        // The coaches are registered before the offer is shown, so the panel opens with the right
        // count.
        game.storage()->addItemToRegister(ObjectType::PLAYER, bulk->getBulkItem().get(), coaches);
        const std::string package = fmt::format(
            R"({{"package_id": "201", "package_identifier": "o_201", "price_koef": 2,
                "definition": {{"id": "201", "package_category": "main", "related_price_id": "{}",
                                "store_id": {{"1": "prospector_pack"}}, "product": {{"1": [{}]}}}}}})",
            RELATED_PRICE,
            R"({"object_type_id": "locomotive", "object_def_id": "2", "amount": 1, "item_type": "main"})");
        const std::string json = fmt::format(
            R"({{"offer_id": "7", "offer_type": "2", "title_loc": "OFFER_PROSPECTOR_TITLE",
                "desc_loc": "OFFER_PROSPECTOR_INFO", "header_id": "billsdeal-header", "end_time": {},
                "packages": [{}]}})",
            numberToText(game.serverTime() / 1000 + 3600), package);
        game.player()->setPackageOffer(make<PackagesOffer>(parseJson(json), game.get<IPurchaseService>()));
        settle(2);
    }

    /// A control of the popup's wagons panel, by its id.
    Ref<ui::IBaseControl> panelControl(const std::string& id) const {
        // Gives null when another popup or none is open, or when the panel is absent. Callers
        // check the result before they use it.
        const auto popup = as<PackageOfferController>(root->popups()->currentController());
        const auto panel = popup ? popup->mainView()->component<ui::NestedView>("nvWagons") : nullptr;
        if (!panel) {
            return nullptr;
        }
        return as<ui::IBaseControl>(panel->componentsMap().get(id));
    }

    /// The owned count stands under the picture's right corner, covering neither the wagon's picture nor the
    /// count of the pack below it.
    void expectTheOwnedCountToStandClearOfThePicture() {
        const auto picture = panelControl("imgItem");
        const auto badge = panelControl("imgItemAmount");
        const auto packCount = panelControl("lblBulkAmount");
        ASSERT_TRUE(picture && badge && packCount);
        EXPECT_TRUE(badge->visible());
        // The count matches the four coaches that both tests pass in, so a test with another
        // number needs this changed too.
        EXPECT_EQ(as<ui::IHaveText>(panelControl("lblItemAmount"))->text(), "4");
        const auto badgeBox = stageBox(*badge);
        EXPECT_FALSE(overlap(badgeBox, stageBox(*picture)));
        EXPECT_FALSE(overlap(badgeBox, stageBox(*packCount)));
        // The badge ends exactly at the picture's right edge; index 2 of a box is its right side.
        EXPECT_DOUBLE_EQ(badgeBox[2], stageBox(*picture)[2]);
    }

    // Kept as text because it serves as the definition's id and also goes into the offer's JSON.
    static constexpr const char* RELATED_PRICE = "77";
};

TEST_F(PackageOfferWagonsPanel, TheOwnedCountStandsClearOfTheWagonsPictureOnATablet) {
    showTheProspectorsPack(false, 4);
    expectTheOwnedCountToStandClearOfThePicture();
}

TEST_F(PackageOfferWagonsPanel, TheOwnedCountStandsClearOfTheWagonsPictureOnAPhone) {
    showTheProspectorsPack(true, 4);
    expectTheOwnedCountToStandClearOfThePicture();
}

} // namespace
} // namespace duzeva::game
