#include "host/testing/TemporaryFolder.h"
#include "play/Player.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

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

/// Plays the minute with the savings on, and compares each frame with its draws made again whole, as they are with
/// the savings off. Two runs of the game would not do: when pictures and answers arrive differs by a frame or two.
Frames playTheMinute(bool phone, const std::filesystem::path& shots) {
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
                              .onEveryFrame = compare};
    std::ostringstream output;
    std::ostringstream errors;
    EXPECT_TRUE(play(options, output, errors)) << errors.str();
    return frames;
}

/// On the tablet's layout and on the phone's, each a test of its own, so that the two can be played side by side.
class Savings : public testing::TestWithParam<bool> {};

TEST_P(Savings, EveryFrameOfAMinuteIsTheSameToThePixelAsItsDrawsMadeWhole) {
    const std::string layout = GetParam() ? "phone" : "tablet";
    const std::filesystem::path shots = std::filesystem::path(SCREENSHOTS) / ("savings-" + layout);
    const Frames frames = playTheMinute(GetParam(), shots);
    EXPECT_GT(frames.drawn, 60 * 60);
    EXPECT_EQ(frames.differing, 0) << "the first, frame " << frames.firstDiffering << ", is in " << shots;
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Savings, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "phone" : "tablet"; });

} // namespace
} // namespace duzeva::play
