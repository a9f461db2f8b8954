/*
 * Drives the ride screen's brake game, station strip and messages on a view loaded from the game's
 * package, and checks what they report and show. The three controllers share that one view, and
 * the fixture builds them only after it is loaded. No real clock runs here: tests pass
 * milliseconds to updateProgress and updateMessages, then read the controls by id. Finished games
 * and reached stations come back through signals into two lists in the fixture. Further tests take
 * the gradient ring by itself and check its colour at an angle, the pixels of its picture and its
 * skin.
 */
#include "../GameUITest.h"
#include "core/platform/Image.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/view/specialride/GradientGUIElement.h"
#include "game/view/specialride/MessageController.h"
#include "game/view/specialride/SpecialTrainrideGameController.h"
#include "game/view/specialride/StationsController.h"
#include "platform/services/HostImage.h"
#include "support/core/RecordedLog.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/ui/skin/GUIShapeSkin.h"
#include "zentile2d/ui/skin/GUISkinManager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The ride screen's view from the game's package, with its game, strip and messages on it.
class SpecialRideScreen : public GameUITest {
protected:
    explicit SpecialRideScreen(bool displayList = false) {
        // The gauge's ring paints its colours pixel by pixel.
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        if (displayList) {
            loadOnDisplayList(false);
        } else {
            load(false);
        }
        view = factory->generateView("mainUISpecialTrainRideView");
        game = make<SpecialTrainrideGameController>(view);
        game->onMiniGameCompleted().add(
            unowned([this](SpecialTrainrideGameCompletedDTO* outcome) { outcomes.emplace_back(outcome); }));
        strip = make<StationsController>(factory, view);
        strip->onStationReached().add(
            unowned([this](SpecialTrainRideStationVO* station) { reached.push_back(station->stationId()); }));
        messages = make<specialride::MessageController>(view);
    }

    // Runs before the base fixture's destructor, so the game and the strip are disposed while what
    // the base set up still exists. The image factories set in the constructor are global and are
    // reset last, so that they don't stay on for the next test.
    ~SpecialRideScreen() override {
        game->dispose();
        strip->dispose();
        core::Image::reset();
    }

    /// A station without a difficulty definition: played with 9000 ms, 20° bands and a 2000 ms sweep.
    static Ref<SpecialTrainRideStationVO> station(const std::string& id, int success = -1) {
        const auto vo = make<SpecialTrainRideStationVO>(id, nullptr, nullptr);
        // The default of -1 stands for a station not played yet. A missed station has 0 and counts
        // as played, as the test of a resumed ride shows.
        vo->setSuccess(success);
        return vo;
    }

    Ref<ui::IBaseControl> control(const std::string& id) const { return view->component<ui::IBaseControl>(id); }

    /// The game's score with the field and the arrow at these angles.
    int scoreAt(double field, double arrow) {
        // Starting a game places the field at its own angle, 70, so both angles have to be set
        // after it. No time passes before the game is completed, so neither can move away from the
        // angle under test.
        game->startMiniGame(station("1"));
        control("imgArrow")->setRotation(arrow);
        game->gradient()->setRotation(field);
        game->completeMiniGame();
        return outcomes.back()->success;
    }

    core::RecordedLog log;
    Ref<ui::View> view;
    Ref<SpecialTrainrideGameController> game;
    Ref<StationsController> strip;
    Ref<specialride::MessageController> messages;
    // Grows through a test: scoreAt leaves its result at the back, while other tests use the size
    // to show that a game reported exactly once or not yet.
    std::vector<Ref<SpecialTrainrideGameCompletedDTO>> outcomes;
    std::vector<std::string> reached;
};

// Only the distance between the two angles picks the band. With bands of 20° the green ends at 20,
// the orange at 40 and the red at 60, so field 40 and arrow 10 are 30 apart, halfway through the
// orange, and 80 and 10 are 70 apart, past them all. Even that scores 25 and isn't a failure,
// because the brake was used. Direction is -1 when the arrow's angle is above the field's, and 1
// when they are equal.
TEST_F(SpecialRideScreen, TheBrakeScoresTheArrowsDistanceFromTheFieldsMiddle) {
    EXPECT_EQ(scoreAt(10, 10), 100);
    EXPECT_EQ(outcomes.back()->direction, 1) << "on the middle";
    EXPECT_EQ(scoreAt(10, 30), 91) << "on the edge of the green";
    EXPECT_EQ(outcomes.back()->direction, -1);
    EXPECT_EQ(scoreAt(40, 10), 61) << "the middle of the orange";
    EXPECT_EQ(scoreAt(80, 10), 25) << "beyond every band";
    EXPECT_FALSE(outcomes.back()->failed);
    EXPECT_THAT(log.takeMessages(), testing::Contains(testing::HasSubstr("station 1 has no usable difficulty")));
    EXPECT_FALSE(control("grpBrake")->visible());
}

// The field's colours are the engine's drawing: on the display list they are not shown, and the brake scores alike.
class SpecialRideScreenOnTheDisplayList : public SpecialRideScreen {
protected:
    // The base constructor does the loading, so the choice has to go in as an argument; a setter
    // called afterwards would come too late.
    SpecialRideScreenOnTheDisplayList() : SpecialRideScreen(true) {}
};

TEST_F(SpecialRideScreenOnTheDisplayList, TheBrakeScoresAsOnTheSceneGraph) {
    EXPECT_EQ(scoreAt(10, 10), 100);
    EXPECT_EQ(scoreAt(10, 30), 91);
    EXPECT_EQ(scoreAt(80, 10), 25);
}

TEST_F(SpecialRideScreen, AFieldThatSlidesOffMissesTheStation) {
    game->startMiniGame(station("1"));
    EXPECT_TRUE(control("grpBrake")->visible());
    EXPECT_EQ(game->gradient()->rotation(), 70);
    EXPECT_EQ(control("imgLever")->rotation(), 90);
    // 600 frames of 16 ms make 9600 ms, a little more than the 9000 ms of play. The limit keeps a
    // game that never ends from hanging the test: the loop would stop and the count of outcomes
    // below would fail.
    for (int frame = 0; frame < 600 && game->isInProgress(); ++frame) {
        game->updateProgress(16);
        const double arrow = control("imgArrow")->rotation();
        ASSERT_TRUE(arrow >= -80 && arrow <= 80) << arrow;
    }
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_TRUE(outcomes[0]->failed);
    EXPECT_EQ(outcomes[0]->success, 0);
    EXPECT_EQ(outcomes[0]->direction, -1);
}

TEST_F(SpecialRideScreen, TheGameEndsNoSoonerThanASecondAfterTheLastPress) {
    game->startMiniGame(station("1"));
    game->onBtnBrakeTriggered();
    game->updateProgress(600);
    game->onBtnBrakeTriggered();
    // Now 1500 ms have passed since the first press but only 900 since the second, so the game
    // must still be open. The 100 ms further down complete the second's 1000.
    game->updateProgress(900);
    EXPECT_TRUE(outcomes.empty()) << "the second press restarted the second";
    // After a press the lever stands at the arrow's angle; at the start of a game it is at 90.
    EXPECT_EQ(control("imgLever")->rotation(), control("imgArrow")->rotation());
    game->updateProgress(100);
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes[0]->failed);
}

TEST_F(SpecialRideScreen, TheStripReachesEachStationOnceEvenInOneLongStep) {
    // A strip as wide as the travel and a mark: a unit of travel is a unit of the view.
    const double half = control("imgScrollBar")->width() / 2;
    control("grpStrip")->setWidth(1665 + 2 * half);
    strip->init({station("a"), station("b"), station("c"), station("d")});
    std::vector<double> centres;
    for (const auto& marker : strip->markers()) {
        centres.push_back(marker->root()->x() + marker->root()->width() / 2);
    }
    // Four stations split the travel of 1665 into steps of 416.25. The first stands one step in,
    // not at the start, and the last stands at the very end. Half a mark is added because the
    // centres are measured from the strip's edge.
    EXPECT_THAT(centres, ElementsAre(half + 416.25, half + 832.5, half + 1248.75, half + 1665));
    // Each station is 11 s from the one before, so eleven steps of 1 s reach the first and no
    // other.
    for (int second = 1; second <= 11; ++second) {
        strip->updateProgress(1000);
    }
    EXPECT_THAT(reached, ElementsAre("a"));
    // One frame of half a minute, as after the application was away: each station is still reached, in turn.
    strip->updateProgress(30'000);
    // The four long steps add up to 120 s, though three stations at 11 s each need only 33. The
    // surplus shows that updates past the end report no station twice and leave the bar at 1665.
    strip->updateProgress(30'000);
    strip->updateProgress(30'000);
    strip->updateProgress(30'000);
    EXPECT_THAT(reached, ElementsAre("a", "b", "c", "d"));
    EXPECT_FALSE(strip->hasNextStation());
    EXPECT_EQ(control("imgScrollBar")->x(), 1665);
}

TEST_F(SpecialRideScreen, ARideTakenUpAgainGoesOnAfterItsLastPlayedStation) {
    strip->init({station("a", 80), station("b", 0), station("c"), station("d")});
    // Two stations are left at 11 s each. The played ones take no travel time and are not reported
    // again, so "c" is the first to be reached.
    EXPECT_EQ(strip->travelTime(), 22'000);
    EXPECT_EQ(strip->currentStation()->stationId(), "c");
    strip->updateProgress(11'000);
    EXPECT_THAT(reached, ElementsAre("c"));
}

TEST_F(SpecialRideScreen, TheVerdictShowsInGreenUnlessTheStationWasMissed) {
    const auto label = [this](const char* id) { return view->component<ui::IHaveText>(id); };
    // Only a score of 0 goes to the red label. The other three are scores that the brake test
    // gets: beyond every band, the middle of the orange, and the exact middle.
    const struct {
        int success;
        const char* label;
        const char* text;
    } cases[] = {
        {0, "lblTextRed", "Missed! The train rushes through the station."},
        {25, "lblTextGreen", "Stopped, but far from the platform."},
        {61, "lblTextGreen", "A good stop!"},
        {100, "lblTextGreen", "A perfect stop!"},
    };
    for (const auto& each : cases) {
        messages->afterMiniGameSequence(each.success);
        messages->updateMessages(16);
        EXPECT_TRUE(label(each.label)->visible()) << each.success;
        EXPECT_EQ(label(each.label)->text(), each.text);
        // The message's time runs out within this long step, and the label is checked after one
        // more frame.
        messages->updateMessages(2000);
        messages->updateMessages(16);
        EXPECT_FALSE(label(each.label)->visible()) << each.success;
    }
    // The countdown, frame by frame: what shows, and from when.
    messages->beforeMiniGameSequence();
    std::vector<std::string> shown;
    // No label shows this word, so the first frame always differs from it and is recorded, even
    // when nothing is visible.
    std::string last = "none";
    for (double time = 0; time < 12'000; time += 16) {
        messages->updateMessages(16);
        const std::string now = label("lblText")->visible() ? label("lblText")->text() : "";
        if (now != last) {
            // Rounded down first, because the format alone would round to the nearest second and
            // turn 5.6 into 6.
            shown.push_back(fmt::format("{} at {:.0f} s", now.empty() ? "nothing" : now, std::floor(time / 1000)));
            last = now;
        }
    }
    EXPECT_THAT(shown, ElementsAre("nothing at 0 s", "Get ready to brake! at 5 s", "3 at 8 s", "2 at 9 s", "1 at 10 s",
                                   "nothing at 11 s"));
    messages->beforeMiniGameSequence();
    // Clearing comes straight after the countdown was queued, before any update, so the whole
    // sequence is still waiting when it is dropped.
    messages->clear();
    EXPECT_EQ(messages->queuedCount(), 0U);
}

// A line measures its text only as far as its width, so each message is measured on a free label of its format.
TEST_F(SpecialRideScreen, EveryMessageOverTheTrainFitsOnItsLine) {
    const Ref free = framework->createLabel();
    // Every text is tried in all three formats, whichever label shows it in play.
    for (const char* label : {"lblText", "lblTextGreen", "lblTextRed"}) {
        const auto line = view->component<ui::IHaveText>(label);
        free->setTextFormat(line->textFormat().get());
        for (const char* key : {"TR001", "TR003", "TR007", "TR009", "TR023"}) {
            free->setText(texts->getString(key));
            EXPECT_LE(free->textWidth(), line->width()) << label << ": " << free->text();
        }
    }
    free->dispose();
}

// The picture's 64 columns on either side of the middle stand for 360 units of colorAt's angle,
// 5.625 each, and a band of width 20 covers 40 of those units. Column 57 is 7 columns out, at
// 39.375, and still green; column 56 is at 45 and orange. The red band ends at 120, so column 43
// at 118.125 is inside it and column 42 at 123.75 is plain red.
TEST(GradientRing, ColoursItsBandsAndTurnsWithItsRotation) {
    const auto columnColour = [](int x) {
        return GradientGUIElement::colorAt(std::abs((x - 64) / 64.0 * 360), 20, 20, 20);
    };
    EXPECT_EQ(columnColour(64), 0xFF5AE500U);
    EXPECT_EQ(columnColour(0), 0xFF9B1001U);
    EXPECT_EQ(columnColour(42), 0xFF9B1001U);
    EXPECT_EQ(GradientGUIElement::colorAt(40, 20, 20, 20), 0xFFB4FF00U) << "a bound belongs to the band inside";
    const auto red = [](std::uint32_t colour) { return (colour >> 16) & 0xFF; };
    const auto green = [](std::uint32_t colour) { return (colour >> 8) & 0xFF; };
    // Green runs to 0xB4 in red, orange on to 0xC7, and the red band down in green from 0x50.
    for (int x = 57; x <= 71; ++x) {
        EXPECT_LE(red(columnColour(x)), 0xB4U) << x;
    }
    for (int x : {50, 56, 72, 78}) {
        EXPECT_GT(red(columnColour(x)), 0xB4U) << x;
        EXPECT_GT(green(columnColour(x)), 0x50U) << x;
    }
    for (int x : {43, 49, 79, 85}) {
        EXPECT_LE(green(columnColour(x)), 0x50U) << x;
        EXPECT_NE(columnColour(x), 0xFF9B1001U) << x;
    }
}

// The picture that the ring is drawn with, as the device holds it: the band of each column, in both rows.
TEST_F(SpecialRideScreen, TheRingsPictureRunsFromGreenInTheMiddleThroughOrangeAndRedToPlainRed) {
    const Ref<GradientGUIElement> ring = game->gradient();
    ring->init(20, 20, 20);
    const host::Image picture = ring->getImageData()->nativePart()->readPixels();
    ASSERT_EQ(picture.width(), GradientGUIElement::TEXTURE_WIDTH);
    ASSERT_EQ(picture.height(), GradientGUIElement::TEXTURE_HEIGHT);
    // The order of the checks matters: plain red also has little green in it and would pass for
    // the red band if it weren't picked out first. A pixel that isn't opaque gives a mark that the
    // expected row doesn't contain, so it fails the comparison.
    const auto bandOf = [](host::Pixel pixel) {
        if (pixel.alpha != 0xFF) {
            return '?';
        }
        if (pixel == host::Pixel{0x9B, 0x10, 0x01, 0xFF}) {
            return '.';
        }
        if (pixel.red <= 0xB4 && pixel.green >= 0xE5) {
            return 'g';
        }
        return pixel.green > 0x50 ? 'o' : 'r';
    };
    // The middle is column 64 of 128, which leaves 64 columns to its left and 63 to its right.
    // That is why the plain red is 43 columns wide on one side and 42 on the other.
    const std::string expected = std::string(43, '.') + std::string(7, 'r') + std::string(7, 'o') +
                                 std::string(15, 'g') + std::string(7, 'o') + std::string(7, 'r') +
                                 std::string(42, '.');
    for (int y = 0; y < picture.height(); ++y) {
        std::string bands;
        for (int x = 0; x < picture.width(); ++x) {
            bands += bandOf(picture.at(x, y));
        }
        EXPECT_EQ(bands, expected) << "row " << y;
    }
    EXPECT_EQ(picture.at(64, 0), (host::Pixel{0x5A, 0xE5, 0x00, 0xFF})) << "the middle of the green";

    // The bounds now lie at 20, 80 and 90 units. Five columns out is 28.125, orange where the
    // first picture was green; 14 is 78.75, 15 is 84.375 and 17 is 95.625, past the red.
    ring->init(10, 30, 5);
    const host::Image narrower = ring->getImageData()->nativePart()->readPixels();
    EXPECT_EQ(bandOf(narrower.at(64 - 5, 1)), 'o') << "new widths give a new picture";
    EXPECT_EQ(bandOf(narrower.at(64 - 14, 1)), 'o');
    EXPECT_EQ(bandOf(narrower.at(64 - 15, 1)), 'r');
    EXPECT_EQ(bandOf(narrower.at(64 - 17, 1)), '.');
}

TEST_F(SpecialRideScreen, TheRingHasOneSkinAtATimeAndItsRotationOffset) {
    const Ref<GradientGUIElement> ring = game->gradient();
    ring->init(20, 20, 20);
    const auto first = ring->shapeSkin();
    EXPECT_EQ(first->z2d_vertices->size(), 600U);
    EXPECT_EQ(first->z2d_uvs->size(), 600U);
    EXPECT_DOUBLE_EQ(first->rotation, std::numbers::pi / 2);
    ring->setRotation(30);
    // The skin's rotation is in radians and a quarter turn ahead of the ring's, which is in
    // degrees: 30 + 90 is 120°, or 2π/3. The ring's own getter leaves the offset out.
    EXPECT_DOUBLE_EQ(ring->shapeSkin()->rotation, 2 * std::numbers::pi / 3);
    EXPECT_EQ(ring->rotation(), 30);
    ring->init(10, 10, 10);
    EXPECT_NE(ring->shapeSkin(), first);
    // The new skin takes over the same id in the manager, and a new init also turns the ring back
    // to 0.
    EXPECT_EQ(zentile::GUISkinManager::getSkin(GradientGUIElement::STR_BRAKE_SKIN_ID), ring->shapeSkin());
    EXPECT_EQ(ring->rotation(), 0);
    ring->clear();
    // The second call finds nothing left to remove and must do no harm.
    ring->clear();
    EXPECT_EQ(ring->shapeSkin(), nullptr);
}

} // namespace
} // namespace duzeva::game
