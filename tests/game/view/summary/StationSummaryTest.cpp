#include "../GameUITest.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/view/summary/StationSummaryScreenController.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <gmock/gmock.h>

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
        game.addData(fmt::format(R"({{"station": {{"1": {{
            "building": [{{"id": "t", "def_id": "tower", "x": 0, "y": 1}}],
            "flag": [{{"id": "f", "def_id": "banner", "x": 0, "y": 0, "place_time": 1, "valid_until": {}}}]}}}},
            "station_summary": {{"player": {{"1": {{"passengerLimit": 1000, "passengerIncome": 60, "unusedGrids": 5,
                                                  "decorationsCount": 3}}}}}}}})",
                                 TestGame::START_SECONDS + 3600));
        game.start();
        StaticContext::setLocalization(texts);
        load(false);
        game.context->mapBorrowed<ui::UIFactory>(factory);
    }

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

    host::OffscreenGraphics display{1280, 720};
    StationGame game;
    Ref<StationSummaryScreenController> screen;
};

TEST_F(StationSummary, TheLimitCarriesTheFlagsAndThePeopleBonusGroupedByThrees) {
    open();
    // 1000 x 1.1, and 5 % more for the tower.
    EXPECT_EQ(text("lblPassengerLimitTotalNumber"), "1 155");
    EXPECT_EQ(text("lblPassengerLimit"), "+ 10%");
    EXPECT_EQ(text("lblPassengerIncome"), "+ 20%");
    EXPECT_EQ(text("lblPassengerIncomeTotalNumber"), "+72/h");
    EXPECT_EQ(text("lblFlags"), "1");
    screenshot("station-summary");
}

} // namespace
} // namespace duzeva::game
