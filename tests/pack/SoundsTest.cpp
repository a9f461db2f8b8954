/*
 * Packs the sample sounds, decodes each one and measures its length, loudness and steps between
 * samples. A second packing with a cache of its own must then give the same bytes.
 */
#include "pack/Sounds.h"

#include "host/VorbisStream.h"
#include "pack/Source.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;

struct Heard {
    double seconds = 0;
    double loudest = 0;
    double rootMeanSquare = 0;
    /// The largest change from one sample to the next, and the change from the last sample back to the first.
    double largestStep = 0;
    double seam = 0;
};

Heard listen(const std::string& file) {
    host::VorbisStream stream(std::make_shared<const host::Bytes>(file.begin(), file.end()));
    Heard heard{.seconds = stream.lengthSeconds()};
    double sum = 0;
    std::size_t count = 0;
    std::optional<double> first;
    double last = 0;
    while (const auto frame = stream.next()) {
        // Only the left channel is measured, here and in the sums below.
        heard.loudest = std::max(heard.loudest, static_cast<double>(std::abs(frame->left)));
        sum += frame->left * frame->left;
        ++count;
        // The first sample has none before it, so it makes no step; measured against 0, a sound
        // that starts loud would seem to jump.
        if (first) {
            heard.largestStep = std::max(heard.largestStep, std::abs(frame->left - last));
        }
        first = first.value_or(frame->left);
        last = frame->left;
    }
    // Samples of 0.3 and -0.3 give 0.3, where a plain mean would give 0. A stream without frames
    // gives 0 rather than a division by zero, and so fails the test's lower limit.
    heard.rootMeanSquare = count == 0 ? 0 : std::sqrt(sum / count);
    heard.seam = std::abs(last - first.value_or(0));
    return heard;
}

TEST(SampleSounds, EverySoundPlaysThroughTheClientsDecoderAudiblyAndUnclipped) {
    const fs::path content = SOURCE_CONTENT;
    Job job{.source = content, .cache = Cache(testing::TempDir() + "duzeva-sounds-no-cache", "1")};
    fs::remove_all(testing::TempDir() + "duzeva-sounds-no-cache");
    packSounds(job);
    const std::set<std::string> names = soundNames(content);
    EXPECT_THAT(names,
                testing::IsSupersetOf({"click", "meadows", "steam_arrival", "steam_departure", "steam_journey"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Heard heard = listen(job.output.served(FileList::Content).at("sound/" + name + ".ogg"));
        EXPECT_GT(heard.seconds, 0.04);
        EXPECT_GT(heard.rootMeanSquare, 0.01);
        EXPECT_LT(heard.loudest, 1.0);
        // A loop that jumps where its end meets its start clicks each time round.
        const bool loops = name.ends_with("_journey") || name.ends_with("_pass_by") || name == "meadows";
        if (loops) {
            // The seam is judged by the sound's own steps: if the largest is 0.2, the seam must
            // stay below 0.1.
            EXPECT_LT(heard.seam, heard.largestStep / 2);
        }
    }
    EXPECT_GT(listen(job.output.served(FileList::Content).at("sound/meadows.ogg")).seconds, 20);

    Job again{.source = content, .cache = Cache(testing::TempDir() + "duzeva-sounds-no-cache-2", "2")};
    fs::remove_all(testing::TempDir() + "duzeva-sounds-no-cache-2");
    packSounds(again);
    // The second job has another cache folder and "2" in place of "1", so equal output has to come
    // from packing that repeats exactly, not from entries that the first job stored.
    EXPECT_EQ(again.output.served(FileList::Content), job.output.served(FileList::Content));
}

} // namespace
} // namespace duzeva::pack
