/*
 * Closes the museum from its detail, statistics and main screens and checks that the station is
 * left on top, with the new marks cleared and the tracking in order. The fixture starts a game
 * with one newly added locomotive, registers the museum's commands, and shows the station and then
 * the museum in a real screens context. The tests walk on by dispatching the buttons' signals, and
 * find the open screen through current. Tracking from the way there is taken and dropped before
 * the close, so the expectations cover the closing alone.
 */
#include "MuseumFixture.h"
#include "game/controller/museum/MuseumCommands.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/UIControllersContext.h"
#include "game/view/museum/MuseumMainControllerZentile.h"
#include "game/view/museum/MuseumStatisticsControllerZentile.h"
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"
#include "game/view/museum/MuseumTrainsListControllerZentile.h"
#include "game/view/museum/MuseumTrainsListItemRendererControllerZentile.h"
#include "game/view/museum/RegisterMuseumViews.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// Stands for the main game screen under the museum.
class Station final : public BaseViewController {
public:
    // The station needs a view from the loaded package, though the tests look at its type and not
    // at its contents.
    static void describe(ClassBuilder<Station>& c) {
        c.base<BaseViewController>().view(&Station::_view, "notEnoughResourcesRow");
    }
    ControllerKind kind() const override { return ControllerKind::MainHud; }
};

// Passed to startRoot, so that the station and the museum's own views end up in the same tables.
void registerMuseumOverStation(ControllerTables& tables) {
    tables.screens->mapClass<Station>(ScreenName::MAIN_UI);
    registerMuseumViews(tables);
}

/// The museum's screens in a real screens context, over the station, with the game's models and the close command.
class MuseumClose : public MuseumFixture {
protected:
    // Order matters: the game has to run before its models are fetched and mapped, and the
    // mappings precede the commands and the root that work on this context. The station is shown
    // before the museum so that closing has a screen to come back to.
    MuseumClose() {
        start("1,2,4,6,8");
        // Added after the start rather than in the starting collection, so it counts as new until
        // the museum is closed.
        museum()->addLoco(locomotive("9"));
        prepare();
        context->mapBorrowed<MuseumModel>(museum());
        context->mapBorrowed<ITrackingService>(game.tracking());
        context->mapBorrowed<IPlayerModel>(game.player());
        registerMuseum(*context);
        startRoot(registerMuseumOverStation);
        gui->showViewScreen(ScreenName::MAIN_UI);
        gui->showViewScreen(ScreenName::MUSEUM);
        settle();
    }

    // Gives null when the screen on top is of another type, so a bare EXPECT_TRUE on it checks
    // which screen is open.
    template <class Screen>
    Ref<Screen> current() const {
        return as<Screen>(root->screens()->currentController());
    }
};

TEST_F(MuseumClose, FromAnyMuseumScreenEndsOnTheStationWithTheNewMarksGoneAndTrackedBeforeTheScreensClose) {
    const auto main = current<MuseumMainControllerZentile>();
    ASSERT_TRUE(main);
    main->btnVisit->onTriggered().dispatch();
    const auto list = current<MuseumTrainsListControllerZentile>();
    ASSERT_TRUE(list);
    // The list's rows have to be built before the first one can be taken from the pool.
    settle();
    const auto row = as<MuseumTrainsListItemRendererControllerZentile>(
        list->listTrains->getRendererPool().front()->getController().get());
    row->btnTrainDetail->onTriggered().dispatch();
    const auto detail = current<MuseumTrainDetailViewControllerZentile>();
    ASSERT_TRUE(detail);
    // Drops what opening the three screens tracked.
    takeTracking();
    game.record({MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED});

    detail->btnClose->onTriggered().dispatch();
    EXPECT_TRUE(current<Station>());
    // The new mark of locomotive 9 is gone, which also sends the count event expected below.
    EXPECT_EQ(museum()->newLocosInMuseumCount(), 0);
    EXPECT_THAT(game.takeEvents(), ElementsAre(MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED));
    // The close action comes first. The entry and home actions that follow are those of the list
    // and the main screen, which lie under the detail.
    EXPECT_THAT(takeTracking(), ElementsAre("track.trackingMuseumClose", "track.trackingMuseumEntry",
                                            R"(track.trackingMuseumOpen {"type":"home"})"));
}

TEST_F(MuseumClose, FromTheStatisticsAndTheMainScreen) {
    current<MuseumMainControllerZentile>()->btnStatistics->onTriggered().dispatch();
    const auto statistics = current<MuseumStatisticsControllerZentile>();
    ASSERT_TRUE(statistics);
    takeTracking();
    statistics->btnClose->onTriggered().dispatch();
    EXPECT_TRUE(current<Station>());
    // No list lay under the statistics, so there is no entry action here, just the main screen's.
    EXPECT_THAT(takeTracking(),
                ElementsAre("track.trackingMuseumClose", R"(track.trackingMuseumOpen {"type":"home"})"));

    // Closing with no new locomotive still says so.
    gui->showViewScreen(ScreenName::MUSEUM);
    takeTracking();
    game.record({MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED});
    current<MuseumMainControllerZentile>()->btnClose->onTriggered().dispatch();
    EXPECT_TRUE(current<Station>());
    EXPECT_THAT(game.takeEvents(), ElementsAre(MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED));
    // The main screen lies directly over the station, so no other museum screen is tracked after
    // the close.
    EXPECT_THAT(takeTracking(), ElementsAre("track.trackingMuseumClose"));
}

} // namespace
} // namespace duzeva::game
