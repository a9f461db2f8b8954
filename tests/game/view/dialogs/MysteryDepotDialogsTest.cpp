#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/model/gui/DialogId.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/view/dialogs/mysterydepot/MysteryDepotRewardsDialog.h"
#include "game/view/dialogs/mysterydepot/PreviewMysteryDepotDialog.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "runtime/Json.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIGroup.h"
#include "ui/control/BoundsImage.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <array>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The sample world's mystery depot, "The old shed", looked into and bought from the shop.
class MysteryDepot : public GameDialogs {
protected:
    static constexpr const char* DEPOT_PRICE = "67";

    ~MysteryDepot() override { AttributeRendererFactory::clearCached(); }

    void startWithContent(bool phone = false) {
        start(phone, phone ? 1560 : 1280, phone ? 720 : 800);
        const auto definitions = game.get<IDefinitionsDatabase>();
        serveThumb(definitions->getDefinition(ObjectType::MYSTERY_DEPOT, "1"));
        for (const auto& reward : definitions->getAll<MysteryDepotContentDefinition>()) {
            serveThumb(definitions->getDefinition(reward->objectType(), reward->objectDefId()));
        }
        game.materials()->setPlayerMaterial(MaterialId::GEM, 20);
    }

    /// Buys the depot, and has the server give these rewards, in the JSON of its answer.
    void buy(std::string_view rewards) {
        game.dispatch(make<ShopEvent>(ShopEvent::BUY_MYSTERY_DEPOT, DEPOT_PRICE, ObjectType::PLAYER));
        game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "shop",
            "success": true, "data": {{"buy_mystery_depot": {{"timestamp": 1700000456, "price_object_def_id": "1",
            "rewards": [{}]}}}}}}]]}}}})",
                                rewards));
        settle(2);
    }

    /// The width and height at which the reward's picture is drawn, and those of its texture.
    std::pair<std::array<double, 2>, std::array<double, 2>> rewardPicture() const {
        const auto box = control<ui::BoundsImage>("imgItem");
        const auto drawn = box->container()->getChildAt(0);
        const auto texture = box->skin();
        return {{drawn->width(), drawn->height()},
                {texture ? texture->width() : 0.0, texture ? texture->height() : 0.0}};
    }

    std::string text(const std::string& id) const { return control<ui::IHaveText>(id)->text(); }
    bool shown(const std::string& id) const { return control<ui::IBaseControl>(id)->visible(); }
    bool enabled(const std::string& id) const { return control<ui::IBaseControl>(id)->enabled(); }
    std::string name(const char* key) const { return texts->getString(key); }

    /// The value of each attribute row in a container, in order.
    static std::vector<std::string> rowValues(const ui::ICanHaveChildren& rows) {
        std::vector<std::string> values;
        for (int i = 0; i < rows.numChildren(); ++i) {
            const auto row = cast<ui::ICanHaveChildren>(rows.getChildAt(i).get());
            for (int j = 0; j < row->numChildren(); ++j) {
                if (const auto label = as<ui::IHaveText>(row->getChildAt(j).get());
                    label && label->id() == "lblValue") {
                    values.push_back(label->text());
                }
            }
        }
        return values;
    }

    /// Each shown entry of a list: its name, era, rarity, and the value of its last attribute row.
    std::vector<std::string> entries(const std::string& listId) const {
        std::vector<std::string> shownEntries;
        for (const auto& renderer : control<ui::ListControl>(listId)->getRendererPool()) {
            if (!renderer->view()->visible()) {
                continue;
            }
            const auto view = renderer->view();
            const auto values = rowValues(*view->component<ui::ICanHaveChildren>("lgAttributes"));
            shownEntries.push_back(view->component<ui::IHaveText>("lblCaption")->text() + "|" +
                                   view->component<ui::IHaveText>("lblCaptionProfit")->text() + "|" +
                                   view->component<ui::IHaveText>("lblChance")->text() + "|" +
                                   (values.empty() ? "" : values.back()));
        }
        return shownEntries;
    }
};

TEST_F(MysteryDepot, ThePreviewListsAllThatTheDepotMayHoldTheRarestFirst) {
    startWithContent();
    game.dispatch(make<ShopEvent>(ShopEvent::REQUESTED_ITEM_INFO, DEPOT_PRICE, ObjectType::PLAYER));
    settle(2);
    ASSERT_TRUE(as<PreviewMysteryDepotDialog>(topDialog()));
    EXPECT_EQ(text("lblCaption"), name("MYSTERY_SHED"));
    // Four a page: the rare locomotive first, with its era; the gold last on the page, with its amount as a row.
    const auto page = entries("listMysteryDepotCrates");
    ASSERT_EQ(page.size(), 4u);
    EXPECT_THAT(page[0], testing::StartsWith(name("LOCO_KINGFISHER") + "|"));
    EXPECT_THAT(page[0], testing::HasSubstr("|" + name("RARITY_RARE") + "|"));
    EXPECT_THAT(page[0], testing::Not(testing::HasSubstr("||")));
    EXPECT_EQ(page[3], name("MAN001") + "||" + name("RARITY_COMMON") + "|2 500");
    EXPECT_TRUE(enabled("btnNext"));
    EXPECT_FALSE(enabled("btnPrev"));
    content->settle();
    std::cout << "screenshot: " << screenshot("mystery-depot-preview-tablet").string() << "\n";

    // The fifth, the commonest, is on the next page.
    press("btnNext");
    run(1000);
    EXPECT_GT(control<ui::ListControl>("listMysteryDepotCrates")->scrollPosition(), 0);
    EXPECT_FALSE(enabled("btnNext"));
    EXPECT_TRUE(enabled("btnPrev"));
    back();
    EXPECT_FALSE(topDialog());

    // Opened again for a depot of a single reward, it lists that one alone.
    const auto flag = ItemDTOFactoty::createDTO(game.definition<FlagDefinition>("2"), {}, nullptr, nullptr);
    open(DialogId::MYSTERY_DEPOT_BOX_PREVIEW, make<MysteryDepotPreviewDTO>("A flag box", std::vector{flag}));
    EXPECT_EQ(text("lblCaption"), "A flag box");
    const auto alone = entries("listMysteryDepotCrates");
    ASSERT_EQ(alone.size(), 1u);
    // Without a content row, the rarity stays as the view has it.
    EXPECT_THAT(alone[0], testing::StartsWith(name("FLAG_FESTIVAL") + "|"));
}

// A row drawn at a narrow width of its own, such as a coach's travellers or its letters, still spans the card.
TEST_F(MysteryDepot, EveryAttributeRowOfACardSpansTheCard) {
    startWithContent();
    game.dispatch(make<ShopEvent>(ShopEvent::REQUESTED_ITEM_INFO, DEPOT_PRICE, ObjectType::PLAYER));
    settle(2);
    press("btnNext");
    run(1000);
    int rows = 0;
    for (const auto& renderer : control<ui::ListControl>("listMysteryDepotCrates")->getRendererPool()) {
        if (!renderer->view()->visible()) {
            continue;
        }
        const auto view = renderer->view();
        const auto attributes = view->component<ui::ICanHaveChildren>("lgAttributes");
        for (int i = 0; i < attributes->numChildren(); ++i) {
            EXPECT_EQ(attributes->getChildAt(i)->width(), attributes->width())
                << view->component<ui::IHaveText>("lblCaption")->text() << ", row " << i;
            ++rows;
        }
    }
    // The express coach's travellers and letters are among them.
    EXPECT_GE(rows, 8);
}

TEST_F(MysteryDepot, EveryAttributeRowOfARewardSpansItsColumn) {
    startWithContent();
    // The express coach's travellers and letters come in narrower rows than its experience.
    buy(R"({"object_def_type": "wagon", "object_def_id": "7", "amount": 1})");
    run(400);
    const auto attributes = control<ui::ICanHaveChildren>("lgAttributes");
    ASSERT_GE(attributes->numChildren(), 3);
    for (int i = 0; i < attributes->numChildren(); ++i) {
        EXPECT_EQ(attributes->getChildAt(i)->width(), attributes->width()) << "row " << i;
    }
}

TEST_F(MysteryDepot, ADepotOfTwoRewardsOpensThemOneAtATimeThenListsTheRarestFirst) {
    startWithContent();
    buy(R"({"object_def_type": "wagon", "object_def_id": "7", "amount": 1},
           {"object_def_type": "locomotive", "object_def_id": "3", "amount": 1})");
    ASSERT_TRUE(as<MysteryDepotRewardsDialog>(topDialog()));
    // The closed box, with a badge that counts what is inside.
    EXPECT_TRUE(shown("btnOpen"));
    EXPECT_FALSE(shown("btnCollect"));
    EXPECT_FALSE(shown("grpReward"));
    EXPECT_FALSE(shown("btnPublish"));
    EXPECT_EQ(text("lblNotification"), "2");
    content->settle();
    std::cout << "screenshot: " << screenshot("mystery-depot-closed-tablet").string() << "\n";

    press("btnOpen");
    EXPECT_FALSE(shown("btnOpen"));
    EXPECT_EQ(text("lblCaption"), name("WAGON_EXPRESS_COACH"));
    EXPECT_EQ(text("lblAmount"), "");
    EXPECT_EQ(text("lblChance"), name("RARITY_COMMON"));
    EXPECT_EQ(text("lblNotification"), "1");
    EXPECT_EQ(text("btnCollect"), name("GBM30"));
    // While it slides in, collecting does nothing.
    EXPECT_FALSE(enabled("btnCollect"));
    run(400);
    EXPECT_TRUE(enabled("btnCollect"));
    content->settle();
    // The coach's picture fills its box, the width of the 384 by 240 box being the tighter.
    const auto [coachDrawn, coachTexture] = rewardPicture();
    EXPECT_GT(coachTexture[0], 0);
    EXPECT_DOUBLE_EQ(coachDrawn[0], 384);
    std::cout << "screenshot: " << screenshot("mystery-depot-reward-tablet").string() << "\n";

    press("btnCollect");
    EXPECT_FALSE(enabled("btnCollect"));
    run(800);
    EXPECT_EQ(text("lblCaption"), name("LOCO_KINGFISHER"));
    EXPECT_EQ(text("lblChance"), name("RARITY_RARE"));
    EXPECT_FALSE(shown("grpNotification"));
    EXPECT_EQ(text("btnCollect"), name("GBM30"));
    EXPECT_TRUE(enabled("btnCollect"));

    press("btnCollect");
    settle(2);
    EXPECT_EQ(topDialog()->mainView()->currentState(), MysteryDepotRewardsDialog::STATE_COLLECT);
    const auto listed = entries("lstRewards");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_THAT(listed[0], testing::StartsWith(name("LOCO_KINGFISHER") + "|"));
    EXPECT_THAT(listed[1], testing::StartsWith(name("WAGON_EXPRESS_COACH") + "|"));
    EXPECT_FALSE(shown("btnNext"));
    EXPECT_EQ(text("btnCollect"), name("GBM75"));
    content->settle();
    std::cout << "screenshot: " << screenshot("mystery-depot-review-tablet").string() << "\n";
    press("btnCollect");
    settle(2);
    EXPECT_FALSE(topDialog());
    EXPECT_THAT(shares->shares, IsEmpty());
}

TEST_F(MysteryDepot, ASingleRewardShowsAtOnceAndIsSharedOnlyWhenAsked) {
    startWithContent(true);
    buy(R"({"object_def_type": "material", "object_def_id": "1", "amount": 2500})");
    const auto dialog = topDialog();
    EXPECT_FALSE(shown("btnOpen"));
    EXPECT_FALSE(shown("grpNotification"));
    EXPECT_TRUE(shown("btnPublish"));
    EXPECT_EQ(text("btnCollect"), name("GBM75"));
    EXPECT_EQ(text("lblAmount"), "x 2 500");
    run(400);
    content->settle();
    // Gold's picture fills the reward's box as any other reward's does.
    const auto [goldDrawn, goldTexture] = rewardPicture();
    EXPECT_GT(goldTexture[0], 0);
    EXPECT_DOUBLE_EQ(goldDrawn[1], 240);
    std::cout << "screenshot: " << screenshot("mystery-depot-single-phone").string() << "\n";
    control<ui::ToggleButton>("btnPublish")->setSelected(true);
    press("btnCollect");
    settle(2);
    EXPECT_FALSE(topDialog());
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].type, "mystery_depot");
    EXPECT_EQ(shares->shares[0].timestampSec, 1700000456);
    EXPECT_EQ(
        toJson(shares->shares[0].data),
        fmt::format(R"({{"prizedefID":"1","prizeObjTypeID":"material","name":"{}","defID":"1"}})", name("MAN001")));

    // The same dialog for another single reward: the toggle starts cleared, and the amount is gone.
    buy(R"({"object_def_type": "flag", "object_def_id": "2", "amount": 1})");
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_FALSE(control<ui::ToggleButton>("btnPublish")->selected());
    EXPECT_EQ(text("lblAmount"), "");
    EXPECT_EQ(text("lblCaption"), name("FLAG_FESTIVAL"));
    run(400);
    press("btnCollect");
    settle(2);
    EXPECT_EQ(shares->shares.size(), 1u);
}

TEST_F(MysteryDepot, ClosingDuringASlideEndsItAndTheNextPurchaseStartsAtTheClosedBox) {
    startWithContent();
    const std::string five = R"({"object_def_type": "wagon", "object_def_id": "7", "amount": 1},
        {"object_def_type": "material", "object_def_id": "1", "amount": 2500},
        {"object_def_type": "flag", "object_def_id": "2", "amount": 1},
        {"object_def_type": "building", "object_def_id": "2", "amount": 1},
        {"object_def_type": "locomotive", "object_def_id": "3", "amount": 1})";
    buy(five);
    const auto dialog = topDialog();
    press("btnOpen");
    run(400);
    press("btnCollect");
    back();
    EXPECT_FALSE(topDialog());
    // The slide that was cut off shows nothing more.
    run(800);
    EXPECT_EQ(dialog->mainView()->component<ui::IHaveText>("lblCaption")->text(), name("WAGON_EXPRESS_COACH"));

    buy(five);
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_TRUE(shown("btnOpen"));
    EXPECT_EQ(text("lblNotification"), "5");
    press("btnOpen");
    for (int i = 0; i < 5; ++i) {
        run(800);
        press("btnCollect");
    }
    settle(2);
    // Five do not fit on one page of the review, so it can be paged.
    EXPECT_TRUE(shown("btnNext"));
    EXPECT_EQ(entries("lstRewards").size(), 4u);
}

// Each depot costs gems, which a script's player runs out of long before a hundred: bought here as the shop buys it,
// a hundred more rewards shown after the first leave nothing more behind.
TEST_F(MysteryDepot, AHundredMoreRewardsShownKeepNoMoreObjectsThanTheFirst) {
    startWithContent();
    EXPECT_EQ(risesOverReopenings([&] {
                  game.materials()->setPlayerMaterial(MaterialId::GEM, 20);
                  buy(R"({"object_def_type": "material", "object_def_id": "1", "amount": 2500})");
                  // The test's connection keeps each request that it was given.
                  game.connection()->requests.clear();
                  ASSERT_TRUE(topDialog());
                  back();
                  ASSERT_FALSE(topDialog());
              }),
              "");
}

} // namespace
} // namespace duzeva::game
