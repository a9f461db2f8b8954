/*
 * Checks the row of the tablet's contract list: its name, progress text, bar, badges and train
 * time. The fixture starts a test game on hand-written definitions and saved records, loads the
 * tablet layout and builds one info panel over one generated view. Tests push a contractor or a
 * train into that panel and read the outcome from the view's controls by id. Because the same
 * panel serves several contractors in turn, each update must also undo what the one before it
 * showed.
 */
#include "../GameUITest.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/view/contracts/shared/ContractsSharedInfoController.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/ProgressBar.h"
#include "ui/view/View.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// "c" of five quests at difficulty 2, "e" endless at difficulty 3, "z" of difficulty 0; the row of the tablet list.
class ContractsInfoPanel : public GameUITest {
protected:
    // Definitions and records are in place before start(), and the texts before the panel first
    // shows a contractor. The quest levels sit at the edges: 7 of 5 for "c", 2 of 2 for "z", 1 of
    // 1 for "o" and 1 of 4 for "f".
    ContractsInfoPanel() {
        game.addDefinitions(R"({
            "locomotive": [{"id": "l1", "name_loca_key": "L1"}],
            "contractor": [{"id": "c", "from_level": 4, "order_id": 1, "quest_count": 5, "difficulty": 2,
                            "loca_name": "C_NAME"},
                           {"id": "e", "from_level": 1, "order_id": 2, "difficulty": 3, "endless": true,
                            "loca_name": "E_NAME"},
                           {"id": "z", "from_level": 1, "order_id": 3, "quest_count": 2, "difficulty": 0,
                            "loca_name": "Z_NAME"},
                           {"id": "o", "from_level": 1, "order_id": 4, "quest_count": 1, "difficulty": 1,
                            "loca_name": "Z_NAME"},
                           {"id": "f", "from_level": 1, "order_id": 5, "quest_count": 4, "difficulty": 1,
                            "loca_name": "Z_NAME"}]})");
        game.initialData.set("contractor", parseJson(R"({
            "c": {"contractor_def_id": "c", "station_id": "c1", "is_finished": false,
                  "quest": {"level": 7, "is_finished": true, "progress": {}}},
            "e": {"contractor_def_id": "e", "station_id": "e1", "is_finished": false,
                  "quest": {"level": 7, "is_finished": false, "progress": {"1": {"amount": 2}}}},
            "z": {"contractor_def_id": "z", "station_id": "z1", "is_finished": true,
                  "quest": {"level": 2, "is_finished": true, "progress": {}}},
            "o": {"contractor_def_id": "o", "station_id": "o1", "is_finished": true,
                  "quest": {"level": 1, "is_finished": true, "progress": {}}},
            "f": {"contractor_def_id": "f", "station_id": "f1", "is_finished": false,
                  "quest": {"level": 1, "is_finished": true, "progress": {}}}})"));
        game.start();
        load(false);
        StaticContext::setLocalization(texts);
        texts->parseCSV("C_NAME,Ada\nE_NAME,Eli\nZ_NAME,Zoe\n");
        view = factory->generateView("contractsListRenderer");
        panel = make<ContractsSharedInfoController>(view.get());
    }

    // The mobile flag is static and outlives the fixture. Resetting it here, not at the end of a
    // test body, keeps it from reaching later tests even when an assertion ends the test early.
    ~ContractsInfoPanel() override { Config::IS_MOBILE = false; }

    template <class T = ui::IBaseControl>
    Ref<T> control(const std::string& id) const {
        return view->component<T>(id);
    }

    // The contractor is dereferenced without a check, so the id must be one of the records above.
    void show(const char* id) { panel->update(*game.get<IContractorsModel>()->getContractor(id), game.serverTime()); }

    // Gathers the visible badge groups in the fixed order of the array below, so an exact match
    // also fails when a badge of an earlier contractor stays lit.
    std::vector<std::string> badges() const {
        std::vector<std::string> shown;
        for (const char* id : {"grpInfinite", "grpEasy", "grpMedium", "grpHard", "grpSeasonal"}) {
            if (control(id)->visible()) {
                shown.emplace_back(id);
            }
        }
        return shown;
    }

    TestGame game;
    Ref<ui::View> view;
    Ref<ContractsSharedInfoController> panel;
};

TEST_F(ContractsInfoPanel, ProgressStopsAtTheQuestCountAndEndlessContractorsShowTheirLevel) {
    // The quest of "c" is at level 7 while quest_count is 5. Text and bar both stop at 5.
    show("c");
    EXPECT_EQ(control<ui::IHaveText>("lblContractorName")->text(), "Ada");
    EXPECT_EQ(control<ui::IHaveText>("lblContractProgress")->text(), "Contract 5 of 5");
    EXPECT_EQ(control<ui::IHaveText>("lblLevelMsg")->text(), "Opens at level 4");
    const auto bar = control<ui::IHaveProgress>("pbProgress");
    EXPECT_EQ(bar->max(), 5);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(control("grpNotification")->visible()) << "Its reward waits";
    EXPECT_THAT(badges(), testing::ElementsAre("grpMedium"));

    show("e");
    EXPECT_EQ(control<ui::IHaveText>("lblContractProgress")->text(), "Contract 7");
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(control("grpNotification")->visible());
    EXPECT_THAT(badges(), testing::ElementsAre("grpInfinite")) << "Endless, whatever its difficulty";

    // "z" has a quest_count of 2, so the bar returns, yet its difficulty of 0 picks the same badge
    // as an endless contractor. Its quest is finished like that of "c"; the contractor's own
    // finished flag is what hides the notification.
    show("z");
    EXPECT_TRUE(bar->visible()) << "The next contractor with an end has its bar again";
    EXPECT_FALSE(control("grpNotification")->visible()) << "A finished contractor has nothing waiting";
    EXPECT_THAT(badges(), testing::ElementsAre("grpInfinite"));
}

TEST_F(ContractsInfoPanel, TheBarRunsFromTheFirstContractToTheLast) {
    const auto bar = control<ui::ProgressBar>("pbProgress");
    // A known width turns the fill into plain numbers, with 200 for a full bar. A single contract
    // leaves no distance between first and last, so "o" pins down that this case counts as full
    // and not as empty.
    bar->setWidth(200);
    // One contract of one: the whole bar. Two of two, finished: the whole bar too.
    for (const auto& [id, width] : {std::pair("o", 200.0), {"z", 200.0}}) {
        show(id);
        ASSERT_TRUE(bar->fillSkinImage()) << id;
        EXPECT_TRUE(bar->fillSkinImage()->visible()) << id;
        EXPECT_DOUBLE_EQ(bar->fillSkinImage()->width(), width) << id;
    }
    // The first of four, under way: none of it.
    show("f");
    EXPECT_FALSE(bar->fillSkinImage()->visible());
}

TEST_F(ContractsInfoPanel, TheTrainTimeTakesTheNamesPlaceOnTabletsOnly) {
    const auto train = TrainModel::createTrain(
        "t", TrainType::IT, TrainDescriptor::initByLocoAndWagons(game.definition<LocomotiveDefinition>("l1"), {}));
    // The arrival is given in milliseconds: 3725 seconds, seen from time 0, are 1 hour, 2 minutes
    // and 5 seconds.
    train->sendPromoToStation(3725'000);
    const auto name = control("lblContractorName");
    const auto time = control<ui::IHaveText>("lblTrainTime");
    panel->updateTrainTime(train, 0);
    EXPECT_EQ(time->text(), "01:02:05");
    EXPECT_FALSE(name->visible());
    EXPECT_TRUE(control("grpTrainTime")->visible());
    // Thirty hours before the arrival, which makes the current time negative here. The hours run
    // on past 24 and do not turn into days.
    panel->updateTrainTime(train, 3725'000 - 30 * 3600'000.0);
    EXPECT_EQ(time->text(), "30:00:00");
    panel->updateTrainTime(train, 3726'000);
    EXPECT_EQ(time->text(), "Arriving");

    panel->updateTrainTime(nullptr, 0);
    EXPECT_TRUE(name->visible());
    EXPECT_FALSE(control("grpTrainTime")->visible());

    // The panel already exists when the flag changes, so the flag has to take effect at the next
    // update and not only at construction.
    Config::IS_MOBILE = true;
    panel->updateTrainTime(train, 0);
    EXPECT_TRUE(name->visible());
    EXPECT_TRUE(control("grpTrainTime")->visible());
}

} // namespace
} // namespace duzeva::game
