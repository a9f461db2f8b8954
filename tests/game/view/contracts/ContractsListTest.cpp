/*
 * Checks the tablet's contract list: the order of its rows, the lookups by contractor id, the
 * state of single rows, their place on the one-second timer and the way a tap reaches the screen.
 * The fixture generates matching definitions, records and extension owners from one small table,
 * then takes a real list controller through injection, created() and init(). Tests look at the
 * list from two sides, the data rows of the controller and the pooled renderers of the list
 * control.
 */
#include "../GameUITest.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/view/contracts/list/ContractsListController.h"
#include "game/view/contracts/list/ContractsListRenderer.h"
#include "game/view/contracts/list/ContractsListRendererDTO.h"
#include "game/view/contracts/list/IContractsListControllerDelegate.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The screen under the list: notes the contractors that the player picks.
class PickingScreen final : public IContractsListControllerDelegate {
public:
    void showDetail(const std::string& contractorId) override { picked.push_back(contractorId); }
    std::vector<std::string> picked;
};

/// Finished contractors of order ids 3, 1 and 2; "open", whose reward waits; "late", from level 9; each with a
/// station and extensions of its own. The player is at level 5.
class ContractsList : public GameUITest {
protected:
    ContractsList() {
        std::string contractors;
        std::string records;
        std::string owners;
        // One table feeds three JSON texts, so a contractor's definition, record and extension
        // entry cannot drift apart. Doubled braces in the format strings come out as single ones,
        // and the bool prints as true or false, which is valid JSON.
        for (const auto& [id, order, level, finished] :
             std::vector<std::tuple<std::string, int, int, bool>>{{"three", 3, 1, true},
                                                                  {"one", 1, 1, true},
                                                                  {"two", 2, 1, true},
                                                                  {"open", 5, 1, false},
                                                                  {"late", 4, 9, false}}) {
            contractors += (contractors.empty() ? "" : ",") +
                           fmt::format(R"({{"id": "{}", "from_level": {}, "order_id": {}, "quest_count": 2,
                                           "difficulty": 1, "start_time": 0, "end_time": 0, "loca_name": "N_{}"}})",
                                       id, level, order, id);
            // Each owner entry starts with a comma because the text is placed behind the "player"
            // entry, which is always there. The other two texts start empty and so add a comma
            // only from their second entry on.
            owners += fmt::format(R"(, "{}": {{"owned_extension": {{}}}})", id);
            // Every quest is finished here, so the contractor's own flag and level make the
            // difference: "open" and "late" have the same record apart from their ids, but "late"
            // needs level 9.
            records += (records.empty() ? "" : ",") +
                       fmt::format(R"("{}": {{"contractor_def_id": "{}", "station_id": "s_{}", "is_finished": {},
                                       "quest": {{"level": 1, "is_finished": true, "progress": {{}}}}}})",
                                   id, id, id, finished);
        }
        game.addDefinitions(fmt::format(R"({{"contractor": [{}]}})", contractors));
        game.addData(R"({"trains_player": {"level": 5}})");
        game.addData(R"({"extension2": {"player": {"owned_extension": {}})" + owners + "}}");
        game.initialData.set("contractor", parseJson("{" + records + "}"));
        game.start();
        screenGraphics = std::make_unique<host::OffscreenGraphics>(1280, 720);
        load(false);
        StaticContext::setLocalization(texts);
        texts->parseCSV("N_three,Thea\nN_one,Oona\nN_two,Tove\nN_open,Otto\nN_late,Lars\n");
        view = factory->generateView("contractsView_xml");
        framework->addChildAt(view->root(), 0);
        list = make<ContractsListController>(screen, view);
        // The list needs its services before created(), and init() fills it. The frames settled
        // afterwards give the list control time to lay out its renderers, which row() searches.
        game.context->injectInto(list);
        list->created();
        list->init();
        settle(2);
    }

    // Undoes the setup in reverse. A test that calls deinit() itself calls init() again before it
    // ends, so this deinit() meets a running list.
    ~ContractsList() override {
        list->deinit();
        list->destroy();
    }

    // Reads the controller's data rows and not the renderers, so contractors scrolled out of sight
    // count too.
    std::vector<std::string> order() const {
        std::vector<std::string> ids;
        for (const auto& row : list->rows()) {
            ids.push_back(row->contractorId());
        }
        return ids;
    }

    /// The row that shows this contractor now.
    Ref<ContractsListRenderer> row(const std::string& id) const {
        // The pool can hold renderers that are hidden or carry no data, so a hit needs the right
        // controller type, the right id and a visible view. The result is null when no visible row
        // shows the contractor.
        for (const auto& renderer : view->component<ui::ListControl>("listContractors")->getRendererPool()) {
            const auto controller = as<ContractsListRenderer>(renderer->getController());
            const auto dto = controller ? as<ContractsListRendererDTO>(controller->data().asObject()) : nullptr;
            if (dto && dto->contractorId() == id && renderer->view()->visible()) {
                return controller;
            }
        }
        return nullptr;
    }

    TestGame game;
    std::unique_ptr<host::OffscreenGraphics> screenGraphics;
    Ref<PickingScreen> screen = make<PickingScreen>();
    Ref<ui::View> view;
    Ref<ContractsListController> list;
};

TEST_F(ContractsList, OpenThenLockedThenFinishedFromTheLastOrderDown) {
    // "open" leads although its order id of 5 is the highest, then comes "late", locked at level 9
    // for a player at level 5. The finished ones follow by falling order id: 3, 2, 1.
    EXPECT_THAT(order(), ElementsAre("open", "late", "three", "two", "one"));
    EXPECT_EQ(list->getWaitingRewardContractorId(), "open");
    EXPECT_EQ(list->getFirstUnlockedContractorId(), "open");
    EXPECT_EQ(list->getContractorIndex("two"), 3);
    EXPECT_EQ(list->getContractorIndex("nobody"), -1);
    EXPECT_NO_THROW(list->scrollToContractor("nobody"));
    EXPECT_FALSE(list->isRewardFilterOn()) << "The tablet's list has no filter switch";
    std::cout << "screenshot: " << screenshot("contracts-list-tablet").string() << "\n";

    const auto late = row("late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->view()->currentState(), "LOCKED");
    ASSERT_TRUE(row("three"));
    EXPECT_EQ(row("three")->view()->currentState(), "FINISHED");
    EXPECT_EQ(row("open")->view()->currentState(), "default");

    // A newly bound callback matches the registered one when object and method are the same, so
    // the test can ask the timer without keeping the original.
    EXPECT_TRUE(Timers::instance()->hasEverySecond(bound(late.get(), &ContractsListRenderer::onTrainUpdate)))
        << "The rows made at the first showing keep their train times running";
    list->deinit();
    EXPECT_FALSE(Timers::instance()->hasEverySecond(bound(late.get(), &ContractsListRenderer::onTrainUpdate)));
    list->init();

    // The tap goes from the row through the list controller to the delegate, and must arrive
    // exactly once.
    row("open")->onOpenTriggered();
    EXPECT_THAT(screen->picked, ElementsAre("open"));
}

} // namespace
} // namespace duzeva::game
