/*
 * Checks the history of international journeys through its controllers: the rows with sender, date
 * and materials, the slider, and the tabs that lead to the other trains. The fixture's constructor
 * fills and starts a game, entry builds one journey, open puts the screen on the stage, and row
 * finds what the list drew. The bool parameter picks the phone's or the tablet's package, so every
 * test runs once in each. A test that opens the screen a second time must end the first controller
 * before it does.
 */
#include "../GameUITest.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/view/international/ITHistoryTrainViewController.h"
#include "game/view/international/ITHistoryTrainsController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/UIFactory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The history in the phone's package (true) or the tablet's, over a game with two local trains and one
/// international one.
class ITHistoryScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    ITHistoryScreen() {
        // These slot counts are the right-hand numbers that the tabs show: 5 local, 3
        // international and 2 for the depot.
        game.addData(R"({"trains_player": {"train_slots_count_local": 5, "train_slots_count_it": 3,
                                            "train_slots_count_depot": 2}})");
        // The international train's engine is of a tier whose trains take two slots.
        game.addDefinitions(R"({"locomotive": [{"id": "double", "power": 2, "locomotive_era_level": 2}]})");
        game.definitions.add(ObjectType::ERA_LEVEL,
                             {{"id", LocomotiveEraId::toEraLevelId("81", 2)}, {"level", 2}, {"slot_occupation", 2}});
        game.start();
        StaticContext::setLocalization(texts);
        game.addTrain("local", R"({"train_id": "11"})");
        game.addTrain("local", R"({"train_id": "12"})");
        game.addTrain("it", R"({"train_id": "13", "state": "it_idle", "locomotive_def_id": "double"})");
    }

    // Members still exist while a destructor's body runs, so the screen ends before the game and
    // the graphics under it are gone.
    ~ITHistoryScreen() override { endController(screen); }

    const char* layout() const { return GetParam() ? "phone" : "tablet"; }

    // The load is a flat list of ids and amounts in turn: "5,1200,xp,150" means 1200 of material 5
    // and 150 experience. A null sender is allowed and shows as an unknown one. The train is the
    // same for each entry, a tank engine with one timber wagon.
    Ref<TrainHistoryDTO> entry(const char* load, Ref<IFriendData> sender) {
        const auto descriptor = TrainDescriptor::initByLocoAndWagons(game.definition<LocomotiveDefinition>("tank"),
                                                                     {game.definition<WagonDefinition>("timber")});
        return make<TrainHistoryDTO>(descriptor, MaterialsAndXpLoad::parseRawLoadObject(load), "29/12/2026 10:00",
                                     std::move(sender));
    }

    void open(std::vector<Ref<TrainHistoryDTO>> items) {
        const int width = GetParam() ? 1560 : 1280;
        // On a second call emplace destroys the old graphics before it makes the new ones, so the
        // earlier screen has to be over by then.
        display.emplace(width, 720);
        load(GetParam(), width, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<ITHistoryTrainsController>(*game.context);
        respondAndStart(screen, make<ITHistoryTrainsViewData>(std::move(items)), answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    // The search goes by the controller's index, not by the place in the pool, and gives null when
    // no renderer holds that row.
    Ref<ITHistoryTrainViewController> row(int index) const {
        for (const auto& renderer : screen->listHistory->getRendererPool()) {
            const auto controller = as<ITHistoryTrainViewController>(renderer->getController().get());
            if (controller && controller->index() == index) {
                return controller;
            }
        }
        return nullptr;
    }

    std::optional<host::OffscreenGraphics> display;
    TrainsGame game;
    Ref<ITHistoryTrainsController> screen;
    std::vector<std::string> answers;
};

TEST_P(ITHistoryScreen, ShowsEachSenderTheTrainAndWhatItBrought) {
    const auto mira = make<FriendVO>("1", parseJson(R"({"first_name": "Mira", "last_name": "Holm"})"));
    open(
        {entry("5,1200,6,30,3,15,xp,150", mira), entry("5,1234.9,6,1,3,2,4,3,xp,40", nullptr), entry("xp,0", nullptr)});

    // The tabs count trains over slots, whatever slots the trains take: the international one takes two.
    EXPECT_EQ(screen->btnLocalTrains->text(), "2/5");
    EXPECT_EQ(screen->btnInternationalTrains->text(), "1/3");
    // The constructor adds no train to the depot, so its tab stands at nothing over 2 slots.
    EXPECT_EQ(screen->btnDepotTrains->text(), "0/2");

    const auto first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblName->text(), "Mira Holm");
    EXPECT_EQ(first->lblDateNumber->text(), "29/12/2026 10:00");
    // Three materials leave room for the experience, last.
    EXPECT_THAT(rowTexts(first->lgMaterials), ElementsAre("1 200", "30", "15", "150"));
    EXPECT_TRUE(first->scHistoryDetails->visible());

    // Without a sender, and with four materials: no experience row, and amounts cut to whole numbers.
    const auto second = row(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->lblName->text(), "Unknown");
    EXPECT_EQ(second->imgPicture->skin(), factory->getTexture(ITHistoryTrainViewController::UNKNOWN_SENDER_TEXTURE));
    // The pairs are 5 with 1234.9, 6 with 1, 3 with 2 and 4 with 3. Rounding would have shown 1
    // 235, and the 40 experience has no row because the four materials fill them.
    EXPECT_THAT(rowTexts(second->lgMaterials), ElementsAre("1 234", "1", "2", "3"));
    // An experience of 0 without any material gives no row at all, rather than a row that reads 0.
    EXPECT_THAT(rowTexts(row(2)->lgMaterials), testing::IsEmpty());

    std::cout << "screenshot: " << screenshot(fmt::format("it-history-{}", layout())).string() << "\n";

    // Either arrow folds the detail, and the same arrow's partner opens it again.
    first->btnLeftArrow->onTriggered().dispatch();
    EXPECT_FALSE(first->scHistoryDetails->visible());
    EXPECT_TRUE(first->btnRightArrow->visible());
    first->btnRightArrow->onTriggered().dispatch();
    EXPECT_TRUE(first->scHistoryDetails->visible());
}

TEST_P(ITHistoryScreen, TheSliderShowsOnlyWhileTheHistoryReachesPastTheScreen) {
    open({entry("xp,10", nullptr)});
    EXPECT_FALSE(screen->sldHistory->visible());

    std::vector<Ref<TrainHistoryDTO>> many;
    // Twelve journeys are meant to overflow the list in both layouts, which the check of the
    // scroll range below confirms before the slider is looked at.
    for (int journey = 0; journey < 12; ++journey) {
        many.push_back(entry("5,10,xp,10", nullptr));
    }
    // open overwrites the screen and replaces the display, so the first controller has to end
    // while both are still there.
    endController(screen);
    open(many);
    EXPECT_GT(screen->listHistory->maxScrollPosition(), 0);
    EXPECT_TRUE(screen->sldHistory->visible());
}

TEST_P(ITHistoryScreen, ATabClosesEveryScreenAndOpensThatKindOfTrains) {
    open({});
    // Whatever was open goes; only the train list, which the event opens, is left.
    game.gui()->showViewScreen("MUSEUM", nullptr);
    game.record({TrainManagementEvent::OPEN});
    screen->btnDepotTrains->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(TrainManagementEvent::OPEN));
    ASSERT_EQ(game.gui()->screens.size(), 1U);
    EXPECT_NE(game.gui()->screens[0].id, "MUSEUM");
}

// testing::Bool() gives false and true, which the lambda turns into the suffixes Tablet and Phone
// of the test names.
INSTANTIATE_TEST_SUITE_P(Layouts, ITHistoryScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
