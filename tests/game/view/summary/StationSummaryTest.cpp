/*
 * Opens the station summary in a small running game and reads its labels and station list back.
 * The fixture's constructor feeds the definitions and saved data, starts the game and loads the
 * tablet package; open() then creates the screen from the mapped factory. The scrolling tests add
 * stations and reload another package or window size before they call open(), since a screen is
 * built from the factory mapped at that moment.
 */
#include "../GameUITest.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/view/summary/StationSummaryScreenController.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <ostream>

namespace duzeva::game {
namespace {

/// The station summary of a running game, in the tablet's package.
class StationSummary : public GameUITest {
protected:
    StationSummary() {
        game.addDefinitions(R"({
            "building": [{"id": "tower", "content_width": 1, "generating_people_per_hour": 0,
                          "special_ability": "max_people", "special_value": 5}],
            "flag": [{"id": "banner", "life_time": 3600, "flag_upkeep": 1, "income_increase": 20,
                      "capacity_increase": 10}]})");
        // Doubled braces are fmt's escape for single ones; the lone {} takes the flag's end, 3600
        // seconds after the start, so the flag is still valid when the labels are read.
        game.addData(fmt::format(R"({{"station": {{"1": {{
            "building": [{{"id": "t", "def_id": "tower", "x": 0, "y": 1}}],
            "flag": [{{"id": "f", "def_id": "banner", "x": 0, "y": 0, "place_time": 1, "valid_until": {}}}]}}}},
            "station_summary": {{"player": {{"1": {{"passengerLimit": 1000, "passengerIncome": 60, "unusedGrids": 5,
                                                  "decorationsCount": 3}}}}}}}})",
                                 TestGame::START_SECONDS + 3600));
        game.start();
        StaticContext::setLocalization(texts);
        display.emplace(1280, 720);
        load(false);
        game.context->mapBorrowed<ui::UIFactory>(factory);
    }

    /// Loads the package of the phone (true) or the tablet on a window of that size.
    void reload(bool phone, int width, int height) {
        // Replaces the display that the constructor made. The new factory has to be mapped again
        // afterwards, or the context would still point at the one from the first load.
        display.emplace(width, height);
        load(phone, width, height);
        game.context->mapBorrowed<ui::UIFactory>(factory);
    }

    // The screen is ended here, while the game and the display it uses still exist.
    ~StationSummary() override { endController(screen); }

    void open() {
        screen = createController<StationSummaryScreenController>(*game.context);
        framework->addChildAt(screen->view(), 0);
        screen->init();
        settle();
    }

    std::string text(const std::string& id) const {
        return as<ui::IHaveText>(screen->mainView()->componentsMap().get(id))->text();
    }

    // Declared before the game and the screen, so it is destroyed after both.
    std::optional<host::OffscreenGraphics> display;
    StationGame game;
    Ref<StationSummaryScreenController> screen;
};

TEST_F(StationSummary, TheLimitCarriesTheFlagsAndThePeopleBonusGroupedByThrees) {
    open();
    // 1000 x 1.1, and 5 % more for the tower.
    EXPECT_EQ(text("lblPassengerLimitTotalNumber"), "1 155");
    EXPECT_EQ(text("lblPassengerLimit"), "+ 10%");
    EXPECT_EQ(text("lblPassengerIncome"), "+ 20%");
    // 60 an hour raised by the flag's 20 % is 60 x 1.2 = 72.
    EXPECT_EQ(text("lblPassengerIncomeTotalNumber"), "+72/h");
    EXPECT_EQ(text("lblFlags"), "1");
    screenshot("station-summary");
}

/// More stations than the list shows at once (seven of the player's), on a layout and a window size: a finger's drag
/// and the wheel take the player down to the last row.
struct SummaryWindow {
    bool phone;
    int width;
    int height;

    // GoogleTest prints a failing case's parameter through this operator, for example as "phone
    // 1280x720".
    friend std::ostream& operator<<(std::ostream& out, const SummaryWindow& window) {
        return out << (window.phone ? "phone " : "tablet ") << window.width << "x" << window.height;
    }
};

class StationSummaryScrolling : public StationSummary, public testing::WithParamInterface<SummaryWindow> {};

TEST_P(StationSummaryScrolling, ADragAndTheWheelReachTheLastStation) {
    // Ids 2 to 7 join station 1 from the fixture's data, which makes the seven rows checked below.
    for (int index = 2; index <= 7; ++index) {
        game.addStation(fmt::format(R"({{"id": {}, "is_main": false, "station_index": {}}})", index, index));
    }
    const auto [phone, width, height] = GetParam();
    reload(phone, width, height);
    open();
    ui::ListControl& list = *as<ui::ListControl>(screen->mainView()->componentsMap().get("listStations"));
    ASSERT_EQ(list.dataProvider()->length(), 7);
    // If all the rows fitted the window, the drag and the wheel would have nothing to prove.
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    std::vector<std::string> names;
    // The pool may hold renderers that are hidden or carry another controller, so a name counts
    // only from a visible station row.
    for (const auto& renderer : list.getRendererPool()) {
        const auto row = as<StationSummaryRendererController>(renderer->getController().get());
        if (row && renderer->view()->visible()) {
            names.push_back(as<ui::IHaveText>(row->view()->componentsMap().get("lblName"))->text());
        }
    }
    // The last station added has the index 7, and its row is looked for by that number.
    EXPECT_THAT(names, testing::Contains("7"));
    screenshot(fmt::format("station-summary-scrolled-{}-{}x{}", phone ? "phone" : "tablet", width, height));
}

INSTANTIATE_TEST_SUITE_P(Windows, StationSummaryScrolling,
                         testing::Values(SummaryWindow{false, 1280, 720}, SummaryWindow{false, 1920, 1080},
                                         SummaryWindow{true, 1280, 720}, SummaryWindow{true, 1920, 1080}),
                         [](const testing::TestParamInfo<SummaryWindow>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined without spaces: "Phone1280x720".
                             return fmt::format("{}{}x{}", info.param.phone ? "Phone" : "Tablet", info.param.width,
                                                info.param.height);
                         });

} // namespace
} // namespace duzeva::game
