#include "host/Savings.h"
#include "host/testing/TemporaryFolder.h"
#include "play/Player.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <sstream>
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

struct Frames {
    int drawn = 0;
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
    {"withoutKeepSampledColors", &host::Savings::keepSampledColors, host::Renderer::Processor},
    {"withoutKeepTurnedSampledColors", &host::Savings::keepTurnedSampledColors, host::Renderer::Processor},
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
};

/// Plays the minute under the savings given, and compares each frame with its draws made again whole, as they are with
/// every saving off; a frame that is so in every run is the same as with all of them on. Two runs of the game could
/// not be compared frame by frame: when pictures and answers arrive differs by a frame or two.
Frames playTheMinute(bool phone, host::Renderer renderer, const host::Savings& savings,
                     const std::filesystem::path& shots) {
    const host::TemporaryFolder folder;
    const std::filesystem::path script = std::filesystem::path(folder.path()) / "minute.play";
    std::ofstream(script) << A_MINUTE;
    Frames frames;
    const auto compare = [&](const host::Image& shown, const host::Image& drawnWhole) {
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
                              .renderer = renderer,
                              .savings = savings,
                              .onEveryFrame = compare};
    std::ostringstream output;
    std::ostringstream errors;
    EXPECT_TRUE(play(options, output, errors)) << errors.str();
    return frames;
}

/// On the tablet's layout and on the phone's, through GL and through the processor's renderer, each run a test of its
/// own, so that they can be played side by side.
class Savings : public testing::TestWithParam<std::tuple<bool, host::Renderer, Run>> {};

TEST_P(Savings, EveryFrameOfAMinuteIsTheSameToThePixelAsItsDrawsMadeWhole) {
    const auto& [phone, renderer, run] = GetParam();
    const std::filesystem::path shots =
        std::filesystem::path(SCREENSHOTS) /
        fmt::format("savings-{}-{}-{}", phone ? "phone" : "tablet", host::nameOf(renderer), run.name);
    const Frames frames = playTheMinute(phone, renderer, run.savings(), shots);
    EXPECT_GT(frames.drawn, 60 * 60);
    EXPECT_EQ(frames.differing, 0) << "the first, frame " << frames.firstDiffering << ", is in " << shots;
}

/// Every run on both layouts and renderers, but for a saving's run on the renderer that never makes it.
std::vector<std::tuple<bool, host::Renderer, Run>> everyRun() {
    std::vector<std::tuple<bool, host::Renderer, Run>> runs;
    for (const bool phone : {false, true}) {
        for (const host::Renderer renderer : {host::Renderer::Gl, host::Renderer::Processor}) {
            for (const Run& run : RUNS) {
                if (!run.onlyOn || *run.onlyOn == renderer) {
                    runs.emplace_back(phone, renderer, run);
                }
            }
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(BothLayoutsAndRenderers, Savings, testing::ValuesIn(everyRun()),
                         [](const testing::TestParamInfo<std::tuple<bool, host::Renderer, Run>>& info) {
                             return fmt::format("{}_{}_{}", std::get<0>(info.param) ? "phone" : "tablet",
                                                host::nameOf(std::get<1>(info.param)), std::get<2>(info.param).name);
                         });

} // namespace
} // namespace duzeva::play
