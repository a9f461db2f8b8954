/*
 * Checks the museum's detail screen: what it shows for collected and uncollected locomotives, its
 * source link, its steps through the list it was given, and the wagons of the locomotive's set. A
 * test starts the game with a collection and then calls show, which turns ids into definitions and
 * opens the screen with them. The screen listens to the museum model, so adding a locomotive while
 * it is open changes it at once.
 */
#include "MuseumFixture.h"
#include "game/core/ObjectType.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainDetailViewData.h"
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/ListArrows.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The museum's detail, opened on a part of a list as the locomotive list opens it.
class MuseumDetail : public MuseumFixture {
protected:
    ~MuseumDetail() override { endController(screen); }

    // The first id is the locomotive to show and the second argument the list to step through, in
    // that order. The id should be in the list, as the tests have it.
    void show(const std::string& id, const std::vector<std::string>& ids) {
        std::vector<Ref<TrainPartDefinition>> parts;
        for (const std::string& listed : ids) {
            parts.push_back(locomotive(listed));
        }
        open(screen, make<MuseumTrainDetailViewData>(locomotive(id), parts));
    }

    // Reads the screen's present part, which changes with the arrows and need not be the one it
    // was opened on.
    std::string shown() const { return screen->shownPart()->id(); }

    Ref<MuseumTrainDetailViewControllerZentile> screen;
};

TEST_F(MuseumDetail, AnUncollectedLocomotiveIsGreyWithoutItsStoryAndACollectedOneLinksItsSource) {
    start("1,2,4,6,8");
    // A list of one has nowhere to step, so both arrows are hidden below.
    show("3", {"3"});
    EXPECT_TRUE(screen->preview()->trainRenderer()->train()->isGrayScale());
    EXPECT_EQ(screen->lblInfo->text(), "Collect this locomotive to read its story.");
    EXPECT_FALSE(screen->btnSource->visible());
    EXPECT_EQ(screen->lblNotCollected->text(), "Not collected yet");
    EXPECT_TRUE(screen->btnBuy->visible());
    EXPECT_FALSE(screen->btnPrev->visible());
    EXPECT_FALSE(screen->btnNext->visible());

    // Collected while it shows.
    museum()->addLoco(locomotive("3"));
    EXPECT_FALSE(screen->preview()->trainRenderer()->train()->isGrayScale());
    EXPECT_EQ(screen->lblInfo->text(), "The pride of the steam expresses, seen mostly as a flash of blue.");
    EXPECT_EQ(screen->btnSource->text(), "Source: https://example.org/archive/kingfisher");
    EXPECT_TRUE(screen->btnSource->visible());
    EXPECT_FALSE(screen->btnBuy->visible());
    // The label carries the "Source: " prefix, but the opened address must be without it.
    screen->btnSource->onTriggered().dispatch();
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://example.org/archive/kingfisher"));
    // Looking at it took its new mark away, without a count event.
    EXPECT_FALSE(museum()->isNewLoco(locomotive("3")));
}

TEST_F(MuseumDetail, ASourceIsOfferedInEnglishAndOnlyWhenThereIsOne) {
    struct Case {
        std::string locale;
        std::string id;
        bool source;
    };
    // The same locomotive 8 has its source in English and not in German, and locomotive 1 has none
    // even in English.
    for (const Case& shown : {Case{"en_GB", "8", true}, Case{"de_DE", "8", false}, Case{"en_GB", "1", false}}) {
        // The locale is part of the player's profile, so every case starts the game anew.
        start("1,8", 0, shown.locale);
        show(shown.id, {shown.id});
        // The story itself is there in all three cases; just the source button differs.
        EXPECT_NE(screen->lblInfo->text(), "") << shown.locale << " " << shown.id;
        EXPECT_EQ(screen->btnSource->visible(), shown.source) << shown.locale << " " << shown.id;
        // open makes a screen only while the reference is empty, so each case ends its own before
        // the next.
        endController(screen);
    }
}

TEST_F(MuseumDetail, StepsThroughItsListWithoutWrappingAndKeepsItsPlaceBehindAnotherScreen) {
    start("1,2");
    // Opens on the last of three, so next has nowhere to go and previous leads over "1" to "10".
    show("2", {"10", "1", "2"});
    EXPECT_TRUE(screen->btnPrev->visible());
    screen->btnNext->onTriggered().dispatch();
    EXPECT_EQ(shown(), "2");
    screen->btnPrev->onTriggered().dispatch();
    screen->btnPrev->onTriggered().dispatch();
    EXPECT_EQ(shown(), "10");
    // At the first entry a further step back stays there instead of wrapping to "2".
    screen->btnPrev->onTriggered().dispatch();
    EXPECT_EQ(shown(), "10");
    EXPECT_EQ(screen->lblCaption->text(), "Wren");

    // The shop opened over it closes: the part stepped to stays.
    screen->deinit();
    screen->init();
    EXPECT_EQ(shown(), "10");
}

TEST_F(MuseumDetail, TheWagonListHasArrowsForMoreThanFourWagons) {
    // The sample world is dropped, so that the sets and their wagon counts are exactly those added
    // here. All of it has to be added before start.
    game.definitionsTable.reset();
    for (int wagon = 1; wagon <= 5; ++wagon) {
        game.definitions.add(ObjectType::WAGON, {{"id", wagon}});
    }
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"is_in_museum", true}});
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 2}, {"is_in_museum", true}});
    // Locomotive 3 gets no train set, for the empty case at the end.
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 3}, {"is_in_museum", true}});
    game.definitions.add(ObjectType::TRAIN_SET, {{"id", 1}, {"locomotive_def_id", 1}, {"wagon_def_ids", "1,2,3,4,5"}});
    game.definitions.add(ObjectType::TRAIN_SET, {{"id", 2}, {"locomotive_def_id", 2}, {"wagon_def_ids", "1,2,3,4"}});
    start("1");
    show("1", {"1", "2", "3"});
    // Five wagons are one more than fit without arrows; the next locomotive's four are the largest
    // number that does not need them.
    EXPECT_EQ(screen->listItems->dataProvider()->length(), 5);
    EXPECT_TRUE(screen->wagonArrows()->visible());
    screen->btnNext->onTriggered().dispatch();
    EXPECT_EQ(screen->listItems->dataProvider()->length(), 4);
    EXPECT_FALSE(screen->wagonArrows()->visible());
    screen->btnNext->onTriggered().dispatch();
    // Without a set the wagon list is empty, and the set's picture is hidden with it.
    EXPECT_EQ(screen->listItems->dataProvider()->length(), 0);
    EXPECT_FALSE(screen->imgSet->visible());
}

} // namespace
} // namespace duzeva::game
