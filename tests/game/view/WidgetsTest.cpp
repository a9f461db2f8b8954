/*
 * Exercises small shared widgets on a real package: the price button, the countdown display and
 * its timer, the full-screen picture and the pooled attribute rows. A test builds a widget on
 * views made by the factory, feeds it values, and reads the result from the controls by their ids.
 * Rows that are cleared go to a static pool and come out again later, so what a row keeps and what
 * it loses on the way is checked closely. The fixture disposes of the views it showed and empties
 * that pool, as it would outlast the test.
 */
#include "GameUITest.h"

#include "game/definitions/MaterialsCollection.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/CountdownController.h"
#include "game/view/widgets/MaterialsButton.h"
#include "game/view/widgets/ScreenPicture.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/describe/UIResourceFactory.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

// An empty list gives an empty collection, which is not the same as null: the price button is
// given both.
Ref<MaterialsCollection> materials(std::initializer_list<std::pair<const char*, double>> amounts) {
    const auto collection = make<MaterialsCollection>();
    for (const auto& [id, amount] : amounts) {
        collection->addMaterial(id, amount);
    }
    return collection;
}

class Widgets : public GameUITest {
protected:
    Widgets() { load(false); }

    // Installed before the package loads its textures.
    host::OffscreenGraphics screen{1280, 720};

    /// Shows a model of the package on the stage, at a place of its own.
    Ref<ui::View> place(const std::string& model, double x, double y) {
        // The view is also kept in the list that the destructor disposes of.
        const auto shown = factory->generateView(model);
        shown->root()->setX(x);
        shown->root()->setY(y);
        framework->addChildAt(shown->root(), 0);
        views.push_back(shown);
        return shown;
    }

    ~Widgets() override {
        for (const auto& shown : views) {
            shown->dispose();
        }
        AttributeRendererFactory::clearCached();
    }

    std::vector<Ref<ui::View>> views;
};

// Puts a price button on the stage for as long as the object lives. The nested view gets its model
// before the button is made on it, and the destructor takes the view off, so the test need not.
struct PriceButton {
    explicit PriceButton(ui::UIFactory* factory, ui::UIFramework* framework, double y)
        : nested(make<ui::NestedView>(factory)) {
        nested->setModelName("priceButton");
        nested->setX(40);
        nested->setY(y);
        framework->addChildAt(nested, 0);
        button = make<MaterialsButton>(nested, factory, nullptr, nullptr);
    }
    ~PriceButton() { nested->dispose(); }

    template <class T>
    Ref<T> get(std::string_view id) const {
        return nested->component<T>(id);
    }

    Ref<ui::NestedView> nested;
    Ref<MaterialsButton> button;
};

TEST_F(Widgets, APriceThatThePlayerCannotPayReadsInGroupsInRedAndCannotBeBought) {
    PriceButton lacking(factory, framework, 40);
    // The arguments are the price, what is lacking of it and what the player has: 1500 - 1200 =
    // 300. A lacking amount turns the number red and switches buying off.
    lacking.button->update(materials({{"1", 1500}}), materials({{"1", 300}}), materials({{"1", 1200}}));
    EXPECT_EQ(lacking.nested->currentState(), "ONE");
    EXPECT_EQ(lacking.get<ui::IHaveText>("lblNumber0")->text(), "1 500");
    EXPECT_EQ(lacking.get<ui::IHaveText>("lblNumber0")->textColor(), 0xFF6252);
    EXPECT_FALSE(lacking.get<ui::Button>("btnBuy")->enabled());
    EXPECT_TRUE(lacking.get<ui::Button>("btnHover")->visible());

    PriceButton affordable(factory, framework, 120);
    // Nothing is lacking here, as 900 covers 250 and 8 covers 5. The state is named after the
    // number of materials in the price, two.
    affordable.button->update(materials({{"1", 250}, {"2", 5}}), materials({}), materials({{"1", 900}, {"2", 8}}));
    EXPECT_EQ(affordable.nested->currentState(), "TWO");
    EXPECT_TRUE(affordable.get<ui::Button>("btnBuy")->enabled());
    EXPECT_FALSE(affordable.get<ui::Button>("btnHover")->visible());
    int presses = 0;
    // The widget passes a press of its inner button on as its own, so an owner listens to the
    // widget and not to btnBuy.
    affordable.button->onTriggered().add(unowned([&] { ++presses; }));
    affordable.get<ui::Button>("btnBuy")->onTriggered().dispatch();
    EXPECT_EQ(presses, 1);

    PriceButton forGems(factory, framework, 200);
    // The fourth argument swaps the usual button for the one for gems. Null for the lacking and
    // the owned materials counts as nothing lacking.
    forGems.button->update(materials({{"2", 12}}), nullptr, nullptr, true);
    EXPECT_TRUE(forGems.get<ui::Button>("btnBuyForGems")->visible());
    EXPECT_FALSE(forGems.get<ui::Button>("btnBuy")->visible());
    std::cout << "screenshot: " << screenshot("price-buttons").string() << "\n";

    // The owner's switch is remembered: the update that follows has nothing lacking and still must
    // not turn buying on.
    affordable.button->setEnabled(false);
    affordable.button->update(materials({{"1", 250}}), nullptr, nullptr);
    EXPECT_FALSE(affordable.get<ui::Button>("btnBuy")->enabled()) << "Buying stays off while the owner says so";
    // With an empty price and the last flag set, the view falls back to its default state and none
    // of the three buttons is left.
    affordable.button->update(materials({}), nullptr, nullptr, false, true);
    EXPECT_EQ(affordable.nested->currentState(), "default");
    EXPECT_FALSE(affordable.get<ui::Button>("btnBuy")->visible());
    EXPECT_FALSE(affordable.get<ui::Button>("btnBuyForGems")->visible());
    EXPECT_FALSE(affordable.get<ui::Button>("btnHover")->visible());
}

TEST_F(Widgets, ACountdownShowsPairsOfDigitsOnTheClockOrByTheDay) {
    const auto clock = place("countdownClock", 40, 40);
    const auto digits = [&] {
        std::vector<std::string> shown;
        // Six digits in three pairs, then the captions of the first and the last pair, which
        // change with the units.
        for (const char* id : {"lblH0", "lblH1", "lblM0", "lblM1", "lblS0", "lblS1", "lblTime1", "lblTime3"}) {
            shown.push_back(clock->component<ui::IHaveText>(id)->text());
        }
        return shown;
    };
    const auto byDay = make<CountdownController>(clock, true);
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Counting by the day shows days, hours and
    // minutes and drops the last second.
    byDay->showTime(90061);
    EXPECT_THAT(digits(), ElementsAre("0", "1", "0", "1", "0", "1", "days", "minutes"));
    // Exactly one day is still shown as 24 hours; the units change only above it.
    byDay->showTime(86400);
    EXPECT_THAT(digits(), ElementsAre("2", "4", "0", "0", "0", "0", "hours", "seconds"));

    const auto onTheClock = make<CountdownController>(clock);
    // Without the flag the hours run on past a day: 24 + 1 = 25. Both controllers write to the
    // same view, and the last call is what is read.
    onTheClock->showTime(90061);
    EXPECT_THAT(digits(), ElementsAre("2", "5", "0", "1", "0", "1", "hours", "seconds"));
    // Hours beyond 99 keep one digit in the second label and put the rest in the first, so 123
    // becomes "12" and "3".
    onTheClock->showTime(123 * 3600);
    EXPECT_THAT(digits(), ElementsAre("12", "3", "0", "0", "0", "0", "hours", "seconds"));
    // A time below zero is shown as zero.
    onTheClock->showTime(-5);
    EXPECT_THAT(digits(), ElementsAre("0", "0", "0", "0", "0", "0", "hours", "seconds"));
}

TEST_F(Widgets, ATimeCountdownCountsItsFirstSecondAtOnceAndEndsByItself) {
    // The first second is taken off on creation, so 10 becomes 9 before a frame has passed. Nine
    // seconds are less than a minute and read "0m".
    const auto tenSeconds = make<TimeCountdown>(10);
    EXPECT_EQ(tenSeconds->seconds(), 9);
    EXPECT_EQ(tenSeconds->getTimeStringDH(), "0m");

    // One second is used up at once, so the countdown has already ended when the caller gets it.
    // Listeners added then hear nothing, and disposing of it again does no harm.
    const auto oneSecond = make<TimeCountdown>(1);
    EXPECT_TRUE(oneSecond->isDisposed());
    int ticks = 0;
    oneSecond->addOnTick(unowned([&] { ++ticks; }));
    oneSecond->dispose();
    EXPECT_EQ(ticks, 0);

    // Less the first second this is 90000 = 86400 + 3600, a day and an hour exactly; one less
    // would read "1d 0h".
    EXPECT_EQ(make<TimeCountdown>(90001)->getTimeStringDH(), "1d 1h");
    EXPECT_EQ(make<TimeCountdown>(3601)->getTimeStringDH(), "1h 0m");
    tenSeconds->dispose();
}

// These members are built after the base's constructor has loaded the interface, which they need.
// The container comes first because the rows are put into it.
class AttributeRows : public Widgets {
protected:
    Ref<ui::Group> container = framework->createLayer();
    Ref<AttributeRendererFactory> rows = make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, container));
};

// The first screens' picture is drawn for 16:9; in a squarer or a wider window it overhangs the edges at its own shape.
TEST_F(Widgets, AScreensPictureCoversAnyShapeOfScreenWithoutStretching) {
    // Controls keep their sizes to a thousandth of a unit.
    constexpr double ROUNDING = 1e-3;
    const auto picture = framework->createGroup();
    // At 1280 by 960 the height decides: the width becomes 960 * 16 / 9, about 1706.7, and x is
    // half of the surplus, about -213.3. At 1680 by 720 the width decides, and the picture
    // overhangs above and below. 1422 by 800 is only just off 16:9.
    const struct {
        double width;
        double height;
    } screens[] = {{1280, 720}, {1280, 960}, {1680, 720}, {1422, 800}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        coverScreenWithPicture(*picture, width, height);
        EXPECT_NEAR(picture->width() / picture->height(), 16.0 / 9, 1e-5);
        EXPECT_LE(picture->x(), 0);
        EXPECT_LE(picture->y(), 0);
        EXPECT_GE(picture->x() + picture->width(), width - ROUNDING);
        EXPECT_GE(picture->y() + picture->height(), height - ROUNDING);
        // The overhang is equal on both sides: -213.3 * 2 + 1706.7 gives the screen's 1280 again.
        EXPECT_NEAR(picture->x() * 2 + picture->width(), width, 2 * ROUNDING);
        EXPECT_NEAR(picture->y() * 2 + picture->height(), height, 2 * ROUNDING);
        EXPECT_TRUE(std::abs(picture->x()) < ROUNDING || std::abs(picture->y()) < ROUNDING)
            << "It overhangs two edges only";
    }
    picture->dispose();
}

TEST_F(AttributeRows, AReturnedRowComesBackResetButWithItsTexts) {
    const auto first = rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{"1 500"});
    first->setLabel("Power").setWidthScale(2).setBackground("attributes-power-epic-skin");
    const auto second = rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE);
    EXPECT_EQ(container->numChildren(), 2);
    // Both rows leave the container and enter the pool in the order they were made, so the second
    // lies on top.
    rows->clear();
    EXPECT_EQ(container->numChildren(), 0);

    const auto again = rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE);
    EXPECT_EQ(again, second) << "The row given back last comes out first";
    const auto reused = rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE);
    EXPECT_EQ(reused, first);
    // The doubled width is undone, and so is the background further down. Texts are not, so
    // whoever takes a row from the pool has to set the ones it shows.
    EXPECT_EQ(reused->view()->width(), 280);
    EXPECT_EQ(as<ui::IHaveText>(reused->getGUIComponent("lblLabel").get())->text(), "Power");
    EXPECT_EQ(as<ui::IHaveText>(reused->getGUIComponent("lblValue").get())->text(), "1 500");
    EXPECT_EQ(as<ui::IHaveSkin>(reused->getGUIComponent("grpBackground").get())->skin(),
              factory->resourceFactory()->getSharedScale9("attributes-skin", {8, 8, 8, 8}));
}

// A reused row is reset to the plain background, so a requirement's row is drawn on it when new as well: a locked
// row that the pool had to build stood out among the reused ones.
TEST_F(AttributeRows, ARequirementsRowWearsThePlainBackgroundWhetherNewOrReused) {
    // Skins can be compared directly, because the resource factory shares one skin per picture and
    // border.
    const auto backgroundOf = [](const IAttributeRenderer& row) {
        return as<ui::IHaveSkin>(row.getGUIComponent("grpBackground").get())->skin();
    };
    const auto plain = rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE);
    const auto locked = rows->create(AttributeRendererId::LOCKED, std::vector<Value>{"Needs level 4"});
    const auto met = rows->create(AttributeRendererId::UNLOCKED, std::vector<Value>{"Needs level 1"});
    EXPECT_EQ(backgroundOf(*locked), backgroundOf(*plain));
    EXPECT_EQ(backgroundOf(*met), backgroundOf(*plain));

    rows->clear();
    const auto reused = rows->create(AttributeRendererId::LOCKED);
    // The row must be the very one used before, or the check below would be about a new row.
    ASSERT_EQ(reused, locked);
    EXPECT_EQ(backgroundOf(*reused), factory->resourceFactory()->getSharedScale9("attributes-skin", {8, 8, 8, 8}));
}

TEST_F(AttributeRows, RowsOfAnEmptiedPoolAreDroppedButStillLeaveTheirContainer) {
    // Kept until the end, so that the row made last cannot take over its address and pass for it.
    const auto held = rows->create(AttributeRendererId::ATT_GENERIC);
    AttributeRendererFactory::clearCached();
    // The row was out while the pool was emptied. It still leaves its container, but it is not
    // taken back, as the count of 0 shows.
    rows->clear();
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_EQ(AttributeRendererFactory::cachedCount(AttributeRendererId::ATT_GENERIC), 0);
    EXPECT_NE(rows->create(AttributeRendererId::ATT_GENERIC), held);

    // Rows can be made in advance without a container; they wait in the pool until one is asked
    // for.
    AttributeRendererFactory::precreateCached(make<ZentileUIFactory>(factory, nullptr),
                                              AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON, 3);
    EXPECT_EQ(AttributeRendererFactory::cachedCount(AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON), 3);
}

TEST_F(AttributeRows, EachPartGoesToItsOwnControlAndMissingOnesAreSkipped) {
    const auto passMail = rows->create(AttributeRendererId::WAGON_PASS_MAIL_NUM, std::vector<Value>{40});
    // The first extra value goes to lblValue1. The second finds no control and is skipped, as is
    // the caption. The "1" given with the colour picks the same lblValue1.
    passMail->setAdditionalAttributes({{12}, {99}}).setRawColor(0xC8503F, "1").setLabel("No caption here");
    EXPECT_EQ(as<ui::IHaveText>(passMail->getGUIComponent("lblValue").get())->text(), "40");
    EXPECT_EQ(as<ui::IHaveText>(passMail->getGUIComponent("lblValue1").get())->text(), "12");
    EXPECT_EQ(as<ui::IHaveText>(passMail->getGUIComponent("lblValue1").get())->textColor(), 0xC8503F);
    EXPECT_FALSE(passMail->getGUIComponent("lblLabel"));

    // Several values for a row with one label are joined with a comma.
    const auto joined = rows->create(AttributeRendererId::ATT_GENERIC, std::vector<Value>{"3", "4"});
    EXPECT_EQ(as<ui::IHaveText>(joined->getGUIComponent("lblValue").get())->text(), "3,4");
}

TEST_F(AttributeRows, TheSharedRowsLookFinished) {
    // The other tests leave the container off the stage; here it is shown for the screenshot,
    // which is judged by eye.
    framework->addChildAt(container, 0);
    double y = 40;
    // Stacks the rows 48 units apart, each below the last. It takes a reference because the
    // setters hand back the row itself and not a Ref.
    const auto next = [&](IAttributeRenderer& row) {
        row.view()->setX(40);
        row.view()->setY(y);
        y += 48;
    };
    next((rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{"+120/h"})
              ->setLabel("Passengers")
              .setIcon("passengers-icon-small")));
    next((rows->create(AttributeRendererId::PROFIT, std::vector<Value>{"Profit +25%"})
              ->setIcon("epic-badge-icon-small")
              .setBackground("attributes-power-epic-skin")));
    next((rows->create(AttributeRendererId::WAGON_PASS_MAIL_NUM, std::vector<Value>{40})
              ->setAdditionalAttributes({{12}})));
    next(*rows->create(AttributeRendererId::LOCKED, std::vector<Value>{"Needs level 12"}));
    next((rows->create(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::vector<Value>{"2 500"})
              ->setIcon("gold-icon-small")));
    std::cout << "screenshot: " << screenshot("attribute-rows").string() << "\n";
}

} // namespace
} // namespace duzeva::game
