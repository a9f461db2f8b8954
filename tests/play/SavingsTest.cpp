#include "host/Savings.h"
#include "host/testing/TemporaryFolder.h"
#include "play/Player.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace duzeva::play {
namespace {

/// A minute of game time from the login on: the loading screen, the station standing, panned and zoomed, and the
/// screens over it opened and closed.
constexpr const char* A_MINUTE = R"(until btnPlay
tap btnPlay
until btnAccept
tap btnAccept
until btnShop/btnNotification
wait 8
drag 200 250 420 240
wait 3
wheel 1
wait 3
tap btnShop/btnNotification
until btnStorage/btnNotification
wait 3
tap btnStorage/btnNotification
until lblCapacity
wait 3
back
wait 2
back
until btnShop/btnNotification
wait 4
tap btnTrains/btnNotification
until btnClose
wait 3
back
until btnShop/btnNotification
wait 4
tap btnLevel
wait 3
back
wait 20
)";

/// The late-game station, panned both ways again and again, zoomed in and panned, and zoomed out and panned, with a
/// still moment after each pan: what the new player's minute hardly reaches, the savings of a pan. The scenery under
/// a pan moves with the kept picture, a moving picture that boxes cut keeps its samples, the still draws above it are
/// marked in place, and what moved covers hides; in the still moment after, what the pan left is kept again.
constexpr const char* LATE_GAME_PANS = R"(until btnPlay
tap btnPlay
until btnAccept
tap btnAccept
until btnShop/btnNotification
wait 4
drag 700 400 500 380
wait 1
drag 500 380 300 390
wait 1
drag 300 390 650 420
wait 1
wheel 2
wait 2
drag 400 300 650 320
wait 1
drag 650 320 350 280
wait 1
wheel -2
wait 2
drag 600 300 400 330
wait 1
drag 400 330 700 360
wait 3
)";

/// A friend's station on the city theme, whose far plane of hills floats up and down by a fraction of a pixel a frame
/// behind the nearer planes, which hide most of it: more than half of the screen changes, so each frame looks for
/// what moved by whole pixels, finds nothing, and is cut to what shows. Standing, then panned, then home again.
constexpr const char* A_FRIENDS_STATION = R"(until btnPlay
tap btnPlay
until btnAccept
tap btnAccept
until btnShop/btnNotification
wait 2
tap btnFriends/btnNotification
until listFriends[0]/btnVisit
wait 1
tap listFriends[0]/btnVisit
until btnHome/btnNotification
until btnCollect
tap btnCollect
wait 8
drag 700 400 500 380
wait 2
drag 500 380 650 400
wait 3
tap btnHome/btnNotification
until btnShop/btnNotification
wait 2
)";

/// What a run plays: a script, as a player of the stand-in's kind, drawing at least so many frames.
struct Play {
    const char* name;
    const char* script;
    const char* playerKind;
    int leastFrames;
};

constexpr Play NEW_PLAYERS_MINUTE{"newPlayer", A_MINUTE, "new", 60 * 60};
// The waits alone hold 19 seconds; the loading of the late-game station and the pans' moves add to them.
constexpr Play LATE_GAME_PANNING{"lateGamePans", LATE_GAME_PANS, "late-game", 19 * 60};
// The waits alone hold 18 seconds.
constexpr Play FRIENDS_STATION{"friendsStation", A_FRIENDS_STATION, "late-game", 18 * 60};

struct Frames {
    int drawn = 0;
    /// Those whose draws the device recorded and made again whole, rather than drawing them as they came: only these
    /// are compared with anything but themselves.
    int madeAgain = 0;
    int differing = 0;
    int firstDiffering = -1;
};

/// The minute is played with every saving on, and once with each of them off on its own, so that none depends on
/// another to leave the picture as it was. The pacing of the desktop's frames is left out: the play tool runs and draws
/// every frame.
struct Run {
    const char* name;
    bool host::Savings::* off = nullptr;
    /// A saving that only one renderer makes; switched off on the other, it would change nothing there.
    std::optional<host::Renderer> onlyOn{};

    host::Savings savings() const {
        host::Savings savings;
        if (off) {
            savings.*off = false;
        }
        return savings;
    }
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.name;
}

void PrintTo(const Play& played, std::ostream* out) {
    *out << played.name;
}

constexpr Run RUNS[] = {
    {"all"},
    {"withoutRedrawOnlyChanges", &host::Savings::redrawOnlyChanges},
    {"withoutOpaqueWithoutBlending", &host::Savings::opaqueWithoutBlending},
    {"withoutHiddenNotDrawn", &host::Savings::hiddenNotDrawn},
    {"withoutShowOnlyChanges", &host::Savings::showOnlyChanges},
    {"withoutCutToWhatShows", &host::Savings::cutToWhatShows},
    {"withoutDrawInKeptWindow", &host::Savings::drawInKeptWindow},
    {"withoutDamagePerTriangle", &host::Savings::damagePerTriangle},
    {"withoutColorMatrixHides", &host::Savings::colorMatrixHides},
    {"withoutClearNotDrawn", &host::Savings::clearNotDrawn},
    {"withoutColorMatrixAsTint", &host::Savings::colorMatrixAsTint, host::Renderer::Gl},
    {"withoutCutEachPiece", &host::Savings::cutEachPiece},
    {"withoutOpaquePiecesApart", &host::Savings::opaquePiecesApart},
    {"withoutOnlyTrianglesThatReach", &host::Savings::onlyTrianglesThatReach},
    {"withoutDrawAroundCovers", &host::Savings::drawAroundCovers},
    {"withoutTightBoxes", &host::Savings::tightBoxes},
    {"withoutMoveKeptPicture", &host::Savings::moveKeptPicture},
    {"withoutTrianglesInOnePass", &host::Savings::trianglesInOnePass, host::Renderer::Processor},
    {"withoutClearCornersNotWalked", &host::Savings::clearCornersNotWalked, host::Renderer::Processor},
    {"withoutKeepSampledColors", &host::Savings::keepSampledColors, host::Renderer::Processor},
    {"withoutKeepTurnedSampledColors", &host::Savings::keepTurnedSampledColors, host::Renderer::Processor},
    {"withoutKeepShrunkSampledColors", &host::Savings::keepShrunkSampledColors, host::Renderer::Processor},
    {"withoutKeepSlightlyShrunkSampledColors", &host::Savings::keepSlightlyShrunkSampledColors,
     host::Renderer::Processor},
    {"withoutKeepMovedSampledColors", &host::Savings::keepMovedSampledColors, host::Renderer::Processor},
    {"withoutIndexKeptSamples", &host::Savings::indexKeptSamples, host::Renderer::Processor},
    {"withoutKeepWhatLiesBelow", &host::Savings::keepWhatLiesBelow, host::Renderer::Processor},
    {"withoutChangesOnlyWhereShown", &host::Savings::changesOnlyWhereShown},
    {"withoutPairAlikeDraws", &host::Savings::pairAlikeDraws},
    {"withoutColorMatrixInSteps", &host::Savings::colorMatrixInSteps, host::Renderer::Processor},
    {"withoutKeepCoversAsBefore", &host::Savings::keepCoversAsBefore},
    {"withoutDecodeBeforeBatching", &host::Savings::decodeBeforeBatching, host::Renderer::Processor},
    {"withoutMatchPiecesOnce", &host::Savings::matchPiecesOnce},
    {"withoutAddRunsApart", &host::Savings::addRunsApart},
    {"withoutCoversInStrips", &host::Savings::coversInStrips},
    {"withoutAlignPairedTriangles", &host::Savings::alignPairedTriangles},
    {"withoutCutChangesOnce", &host::Savings::cutChangesOnce},
    {"withoutBoxChangesOnlyForMoves", &host::Savings::boxChangesOnlyForMoves},
    {"withoutSearchOnlyRowsThatEndRanges", &host::Savings::searchOnlyRowsThatEndRanges},
    {"withoutRowsCutUnderCovers", &host::Savings::rowsCutUnderCovers, host::Renderer::Processor},
    {"withoutSmallMoversHideNothing", &host::Savings::smallMoversHideNothing},
    {"withoutMoveTurnedPieces", &host::Savings::moveTurnedPieces, host::Renderer::Processor},
    {"withoutNameRepeatedCorners", &host::Savings::nameRepeatedCorners},
    {"withoutStillQuadsNotAsked", &host::Savings::stillQuadsNotAsked},
    {"withoutFlatInsidesLeftOut", &host::Savings::flatInsidesLeftOut, host::Renderer::Processor},
    {"withoutRepeatKeptRuns", &host::Savings::repeatKeptRuns},
    {"withoutPutBelowAroundCovers", &host::Savings::putBelowAroundCovers, host::Renderer::Processor},
    {"withoutCutChangesAsBefore", &host::Savings::cutChangesAsBefore},
    {"withoutRepeatStandingParts", &host::Savings::repeatStandingParts},
};

/// The run of `RUNS` of that name, so that a saving is switched off, and kept to its renderer, in one place alone.
constexpr Run runNamed(std::string_view name) {
    for (const Run& run : RUNS) {
        if (name == run.name) {
            return run;
        }
    }
    throw std::logic_error("no run of that name");
}

/// The runs of the late-game pans, on the processor's renderer, whose savings of a pan are what they are played for:
/// every saving on, and off alone each one that a pan frame, or the still frame after one, takes a way of its own
/// through. The others draw a pan as the new player's minute draws its frames, which its runs show.
constexpr Run PAN_RUNS[] = {
    // The still draws over a pan are marked in place, and the hidden ones found under covers that moved, with no
    // saving of their own to switch off.
    runNamed("all"),
    // The scenery moved in the kept picture rather than drawn again, and only the strips that came into view drawn.
    runNamed("withoutMoveKeptPicture"),
    // What changed in two paired draws is told by the matches that found their move, not by comparing them again.
    runNamed("withoutMatchPiecesOnce"),
    // The squares left to draw after a move are the boxes as they stand while there are few enough of them.
    runNamed("withoutAddRunsApart"),
    // Draws that come into view or leave it under a pan are paired by kind, so the rest is set against its own.
    runNamed("withoutPairAlikeDraws"),
    // What the opaque draws moved by a pan hide is found afresh, as the covers are not as before.
    runNamed("withoutKeepCoversAsBefore"),
    // A pulsing picture that moves under a pan is cut by boxes, and keeps its samples only once it stands again.
    runNamed("withoutKeepSampledColors"),
    // A pulsing picture or a wagon drawn small that moves under a pan keeps its samples by its place within a pixel.
    runNamed("withoutKeepMovedSampledColors"),
    runNamed("withoutKeepShrunkSampledColors"),
    // The scenery, drawn a little under its size, keeps its samples by its place within a pixel as it moves.
    runNamed("withoutKeepSlightlyShrunkSampledColors"),
    // A pan's first frame takes no copy of what lies below, and its next one drops every part of it as it moves.
    runNamed("withoutKeepWhatLiesBelow"),
    // The narrow boxes between the planes that move at other rates draw each layer only where the later ones leave it.
    runNamed("withoutRowsCutUnderCovers"),
    // The standing wagons' turned wheels are drawn again where they lay and where they lie, as is all under them.
    runNamed("withoutMoveTurnedPieces"),
    // The scenery's calls are named as the last frame's under a pan, their corners the same under a new projection.
    runNamed("withoutNameRepeatedCorners"),
    // The trains waiting under their pulse between the pans have their changes cut as their pairs' were.
    runNamed("withoutCutChangesAsBefore"),
    // The pulsing locomotive moved under a pan keeps its samples again as places in its palette.
    runNamed("withoutIndexKeptSamples"),
    // A standing train's parts, walked while the camera moves, are made again from their run once it stands.
    runNamed("withoutRepeatStandingParts"),
};

/// The runs of a friend's station, on the processor's renderer, whose frames that look for moves and find none are
/// cut to what shows: every saving on, and off alone each that such a frame's boxes hang on.
constexpr Run FRIEND_RUNS[] = {
    runNamed("all"),
    // Nothing is cut, as before.
    runNamed("withoutChangesOnlyWhereShown"),
    // What changed is made into boxes as it is compared, then cut again.
    runNamed("withoutBoxChangesOnlyForMoves"),
    // No frame looks for moves, so each is cut as the floating hills change.
    runNamed("withoutMoveKeptPicture"),
};

/// Plays the minute under the savings given, and compares each frame with its draws made again whole, as they are with
/// every saving off; a frame that is so in every run is the same as with all of them on. Two runs of the game could
/// not be compared frame by frame: when pictures and answers arrive differs by a frame or two.
Frames playTheMinute(const Play& played, bool phone, host::Renderer renderer, const host::Savings& savings,
                     const std::filesystem::path& shots) {
    const host::TemporaryFolder folder;
    const std::filesystem::path script = std::filesystem::path(folder.path()) / "minute.play";
    std::ofstream(script) << played.script;
    Frames frames;
    const auto compare = [&](const host::Image& shown, const host::Image& drawnWhole, bool madeAgain) {
        frames.madeAgain += madeAgain ? 1 : 0;
        if (shown != drawnWhole && frames.differing++ == 0) {
            frames.firstDiffering = frames.drawn;
            std::filesystem::create_directories(shots);
            for (const auto& [name, image] : {std::pair{"saved.png", &shown}, {"whole.png", &drawnWhole}}) {
                const auto png = image->encodePng();
                std::ofstream(shots / name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            }
        }
        ++frames.drawn;
    };
    // Small, as every frame is drawn twice and read back.
    const PlayOptions options{.script = script,
                              .servedContent = SERVED_CONTENT,
                              .packagedContent = PACKAGED_CONTENT,
                              .outputFolder = folder.path(),
                              .phone = phone,
                              .width = 480,
                              .height = 270,
                              .playerKind = played.playerKind,
                              .renderer = renderer,
                              .savings = savings,
                              .onEveryFrame = compare};
    std::ostringstream output;
    std::ostringstream errors;
    EXPECT_TRUE(play(options, output, errors)) << errors.str();
    return frames;
}

using Case = std::tuple<bool, host::Renderer, Play, Run>;

/// On the tablet's layout and on the phone's, through GL and through the processor's renderer, each run a test of its
/// own, so that they can be played side by side.
class Savings : public testing::TestWithParam<Case> {};

TEST_P(Savings, EveryFrameOfAMinuteIsTheSameToThePixelAsItsDrawsMadeWhole) {
    const auto& [phone, renderer, played, run] = GetParam();
    const std::filesystem::path shots =
        std::filesystem::path(SCREENSHOTS) /
        fmt::format("savings-{}-{}-{}-{}", played.name, phone ? "phone" : "tablet", host::nameOf(renderer), run.name);
    const Frames frames = playTheMinute(played, phone, renderer, run.savings(), shots);
    EXPECT_GT(frames.drawn, played.leastFrames);
    // A frame whose draws the device did not record is compared with itself. With the picture kept, nearly every
    // frame's are, or the savings would go unchecked; without, none are, or the switch did not reach the device.
    if (run.savings().redrawOnlyChanges) {
        EXPECT_GE(frames.madeAgain, frames.drawn * 9 / 10) << "of " << frames.drawn << " frames";
    } else {
        EXPECT_EQ(frames.madeAgain, 0);
    }
    EXPECT_EQ(frames.differing, 0) << "the first, frame " << frames.firstDiffering << ", is in " << shots;
}

/// Each run of `runs` on both layouts and on each of `renderers`, but for a saving's run on the renderer that never
/// makes it.
std::vector<Case> everyRun(const Play& played, std::span<const Run> runs,
                           std::initializer_list<host::Renderer> renderers) {
    std::vector<Case> cases;
    for (const bool phone : {false, true}) {
        for (const host::Renderer renderer : renderers) {
            for (const Run& run : runs) {
                if (!run.onlyOn || *run.onlyOn == renderer) {
                    cases.emplace_back(phone, renderer, played, run);
                }
            }
        }
    }
    return cases;
}

std::string nameOf(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}_{}", std::get<0>(info.param) ? "phone" : "tablet", host::nameOf(std::get<1>(info.param)),
                       std::get<3>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(BothLayoutsAndRenderers, Savings,
                         testing::ValuesIn(everyRun(NEW_PLAYERS_MINUTE, RUNS,
                                                    {host::Renderer::Gl, host::Renderer::Processor})),
                         nameOf);

// GL keeps no picture to move, so only the processor's renderer plays the pans.
INSTANTIATE_TEST_SUITE_P(LateGamePans, Savings,
                         testing::ValuesIn(everyRun(LATE_GAME_PANNING, PAN_RUNS, {host::Renderer::Processor})), nameOf);

// Only the processor's renderer looks for moves.
INSTANTIATE_TEST_SUITE_P(AFriendsStation, Savings,
                         testing::ValuesIn(everyRun(FRIENDS_STATION, FRIEND_RUNS, {host::Renderer::Processor})),
                         nameOf);

} // namespace
} // namespace duzeva::play
