#include "../dialogs/GameDialogsFixture.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/purchases/GemsOfferScreenController.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <iostream>
#include <set>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// A store whose prices are known, and whose purchases of some packages wait for their goods.
class WaitingStore final : public IPurchaseService {
public:
    void initialize() override {}
    void addPackage(OrderPackageData*) override {}
    // The store knows no package of its own; the packages on the screen come from the offer data.
    Ref<OrderPackageData> getPackage(const std::string&) const override { return nullptr; }
    bool isFetched() const override { return true; }
    void fetchProductsInfo() override {}
    bool makePurchase(const std::string&, const std::string&) override { return false; }
    // The one answer that a test can steer: a package waits for its goods while its id is in the
    // waiting set.
    bool waitingToDelivery(OrderPackageData* package) const override { return waiting.contains(package->id()); }
    void markDelivered(OrderPackageData*) override {}
    void restoreAllPreviewPurchases() override {}

    std::set<std::string> waiting;
};

// Builds one package of the offer, with its identifiers derived from the id: "101" gives "1_101"
// and "store_101". Doubled braces come out as single ones in the JSON, and the product goes in as
// finished JSON.
std::string entry(const std::string& id, const std::string& picture, const std::string& product) {
    return fmt::format(R"({{"package_id": "{0}", "package_identifier": "1_{0}", "price_koef": 1,
        "definition": {{"id": "{0}", "package_category": "", "icon": "{1}",
                        "store_id": {{"1": "store_{0}"}}, "product": {{"1": [{2}]}}}}}})",
                       id, picture, product);
}

class GemStore : public GameDialogs {
protected:
    GemStore() {
        const std::string gems =
            R"({"object_type_id": "material", "object_def_id": "2", "amount": 550, "bonus_amount": 50, "item_type": "gem"})";
        const std::string month =
            R"({"object_type_id": "subscription", "object_def_id": "1", "amount": 1, "item_type": "gem"})";
        const std::string wood =
            R"({"object_type_id": "material", "object_def_id": "5", "amount": 100, "item_type": "gem"})";
        // The offer must be in the data before start. It mixes two gem packages, one of wood and
        // one subscription, so the screen has something to leave out.
        game.addData(
            fmt::format(R"({{"standard_offer": {{"offer_id": "1", "offer_type": "1", "packages": [{}, {}, {}, {}]}}}})",
                        entry("101", "gems-small", gems), entry("102", "gems-medium", gems),
                        entry("103", "materials-wood", wood), entry("105", "subscription-gems", month)));
        start();
        // Mapped after start and before a screen is shown, so the screen finds this store when it
        // asks for the purchase service.
        game.context->mapService<IPurchaseService>(store);
        for (const char* picture : {"gems-small", "gems-medium", "subscription-gems", "billsdeal-best-value"}) {
            serveBuilt(ResourcesIdsFactory::getOfferPictureResourceId(picture));
        }
    }

    /// Each shown row as its state.
    std::vector<std::string> rowStates() const {
        // Rows that the pool keeps but does not show are left out, so the result has one state for
        // each visible package, in list order.
        std::vector<std::string> states;
        const auto screen = as<GemsOfferScreenController>(root->screens()->currentController());
        for (const auto& renderer : screen->listPackages->getRendererPool()) {
            if (renderer->view()->visible()) {
                states.push_back(renderer->view()->currentState());
            }
        }
        return states;
    }

    // The initializer runs before the constructor's body, which already maps the store.
    Ref<WaitingStore> store = make<WaitingStore>();
};

TEST_F(GemStore, ShowsGemsAndTheSubscriptionAndSaysWhichPurchaseWaitsForItsGoods) {
    // Both the waiting package and the subscription are set up before the screen opens, so its
    // first drawing has to show them.
    store->waiting.insert("102");
    game.get<ISubscriptionsModel>()->addSubscription("1");
    gameGui->showViewScreen(ScreenName::GEMS_OFFER);
    settle(2);
    const auto screen = as<GemsOfferScreenController>(root->screens()->currentController());
    ASSERT_TRUE(screen);
    // The wood is neither gems nor a subscription, so the store does not sell it.
    EXPECT_EQ(screen->shownPackages().size(), 3U);
    EXPECT_THAT(rowStates(), ElementsAre("default", "WAITING", "SUBSCRIPTION"));
    // Index 2 is the third visible row, the subscription, because the wood package takes up no
    // row. As the player already has it, the row offers a claim in place of a buy.
    const auto subscription = screen->listPackages->getRendererPool()[2]->view();
    EXPECT_TRUE(subscription->component<ui::IBaseControl>("btnClaim")->visible());
    EXPECT_FALSE(subscription->component<ui::IBaseControl>("btnBuy")->visible());
    // A package that waits for its goods cannot be bought again from its row.
    EXPECT_FALSE(screen->listPackages->getRendererPool()[1]->view()->component<ui::IBaseControl>("btnBuy")->visible());
    content->settle();
    std::cout << "screenshot: " << screenshot("gem-store-rows-tablet").string() << "\n";
}

} // namespace
} // namespace duzeva::game
