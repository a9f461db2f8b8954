#include "AllocationHook.h"
#include "host/VorbisStream.h"
#include "host/desktop/AudioOutput.h"
#include "host/testing/TestHost.h"
#include "support/host/OggTone.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <complex>
#include <future>
#include <numbers>
#include <thread>

namespace duzeva::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::size_t LEFT = 0;
constexpr std::size_t RIGHT = 1;

std::vector<float> mixSeconds(Mixer& mixer, double seconds) {
    std::vector<float> samples(2 * static_cast<std::size_t>(seconds * Mixer::SAMPLE_RATE));
    mixer.mix(samples);
    return samples;
}

/// The amplitude of one frequency on one side.
double levelOf(const std::vector<float>& samples, std::size_t side, double hertz) {
    std::complex<double> sum;
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
        const double angle = 2 * std::numbers::pi * hertz * static_cast<double>(frame) / Mixer::SAMPLE_RATE;
        sum += std::polar(1.0, angle) * static_cast<double>(samples[2 * frame + side]);
    }
    return 4 * std::abs(sum) / static_cast<double>(samples.size());
}

TEST(Audio, TwoTonesAtDifferentPansComeOutAtTheirLevels) {
    Mixer mixer;
    const auto low = mixer.play(AudioClip(encodeOggTone({.hertz = 440})), 0, 1, -1);
    const auto high = mixer.play(AudioClip(encodeOggTone({.hertz = 1000, .sampleRate = 22050})));
    mixer.setVolume(high, 0.8);
    mixer.setPan(high, 0.5);

    const std::vector<float> both = mixSeconds(mixer, 0.5);
    EXPECT_NEAR(levelOf(both, LEFT, 440), 0.5, 0.01);
    EXPECT_NEAR(levelOf(both, RIGHT, 440), 0, 0.01);
    EXPECT_NEAR(levelOf(both, LEFT, 1000), 0.2, 0.01);
    EXPECT_NEAR(levelOf(both, RIGHT, 1000), 0.4, 0.01);

    mixer.stop(low);
    EXPECT_NEAR(levelOf(mixSeconds(mixer, 0.25), LEFT, 440), 0, 0.01);
}

TEST(Audio, AChannelPlaysFromItsOffsetToTheEnd) {
    Mixer mixer;
    const AudioClip clip(encodeOggTone({.seconds = 2}));
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 2);

    const auto channel = mixer.play(clip, 1.5);
    const auto beyondTheEnd = mixer.play(clip, 3);
    mixSeconds(mixer, 0.49);
    EXPECT_TRUE(mixer.isPlaying(channel));
    EXPECT_FALSE(mixer.isPlaying(beyondTheEnd));
    mixSeconds(mixer, 0.02);
    EXPECT_EQ(mixer.channelCount(), 0);
}

// A sound that loops or plays again and again starts from a channel that stopped or ended, made over as new: it plays
// the new clip from its offset at the new volume and pan, and starting it takes no new storage.
TEST(Audio, AChannelThatStoppedOrEndedIsMadeOverIntoTheNextAsNew) {
    Mixer mixer;
    const AudioClip low(encodeOggTone({.hertz = 440}));
    const AudioClip high(encodeOggTone({.hertz = 1000, .seconds = 0.1}));
    mixer.stop(mixer.play(low, 0, 0.3, -1));
    const auto ended = mixer.play(high);
    mixSeconds(mixer, 0.2);
    ASSERT_FALSE(mixer.isPlaying(ended));

    for (const auto& [clip, hertz, other] : {std::tuple{&low, 440, 1000}, {&high, 1000, 440}}) {
        const std::size_t before = bench::allocationCount();
        const auto again = mixer.play(*clip, 0, 0.8, 0.5);
        EXPECT_EQ(bench::allocationCount() - before, 0);
        const std::vector<float> samples = mixSeconds(mixer, 0.05);
        EXPECT_NEAR(levelOf(samples, LEFT, hertz), 0.2, 0.02) << hertz;
        EXPECT_NEAR(levelOf(samples, RIGHT, hertz), 0.4, 0.02) << hertz;
        EXPECT_NEAR(levelOf(samples, LEFT, other), 0, 0.02) << hertz;
        mixer.stop(again);
    }
}

// The mixer makes its spare channels as it is made, so that the first sounds, as many at once as it keeps, take no new
// storage either, and are all heard.
TEST(Audio, ANewMixersFirstSoundsAsManyAtOnceAsItKeepsTakeNoNewStorage) {
    Mixer mixer;
    const AudioClip tone(encodeOggTone({.hertz = 440}));
    std::vector<Mixer::ChannelId> playing;
    playing.reserve(Mixer::MOST_SPARES);
    const std::size_t before = bench::allocationCount();
    for (std::size_t i = 0; i < Mixer::MOST_SPARES; ++i) {
        playing.push_back(mixer.play(tone, 0, 0.05));
    }
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(mixer.channelCount(), Mixer::MOST_SPARES);
    const std::vector<float> samples = mixSeconds(mixer, 0.05);
    EXPECT_NEAR(levelOf(samples, LEFT, 440), 0.025 * static_cast<double>(Mixer::MOST_SPARES), 0.03);
    EXPECT_TRUE(std::ranges::all_of(playing, [&](Mixer::ChannelId channel) { return mixer.isPlaying(channel); }));
}

// Room kept for more channels than the mixer makes by itself serves as many sounds at once without allocating, and
// a second call never takes the room away.
TEST(Audio, RoomKeptForMoreChannelsServesAsManySoundsAtOnceWithoutAllocating) {
    constexpr std::size_t ROOM = 3 * Mixer::MOST_SPARES;
    Mixer mixer;
    mixer.reserve(ROOM);
    mixer.reserve(Mixer::MOST_SPARES);
    const AudioClip tone(encodeOggTone({.hertz = 440, .seconds = 0.1}));
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = bench::allocationCount();
        for (std::size_t i = 0; i < ROOM; ++i) {
            mixer.play(tone, 0, 0.01);
        }
        EXPECT_EQ(bench::allocationCount() - before, 0) << round;
        EXPECT_NEAR(levelOf(mixSeconds(mixer, 0.05), LEFT, 440), 0.005 * static_cast<double>(ROOM), 0.03) << round;
        // Each ends, and goes back to the spares.
        mixSeconds(mixer, 0.1);
        EXPECT_EQ(mixer.spareChannels(), ROOM) << round;
    }
}

/// Plays a steady level, and holds the mix in its third frame, the first that the mix reads as it adds the samples
/// up, until it is let go of or has waited longer than any lock is held.
class HeldDecoder final : public SoundDecoder {
public:
    HeldDecoder(std::promise<void>& holding, std::shared_future<void> letGo, std::atomic<bool>& waitedOut)
        : _holding(holding), _letGo(std::move(letGo)), _waitedOut(waitedOut) {}

    int sampleRate() const override { return Mixer::SAMPLE_RATE; }
    void seek(double) override {}
    std::optional<StereoFrame> next() override {
        if (++_frames == 3) {
            _holding.set_value();
            _waitedOut = _letGo.wait_for(std::chrono::seconds(5)) == std::future_status::timeout;
        }
        return StereoFrame{.left = 0.5, .right = 0.5};
    }

private:
    std::promise<void>& _holding;
    std::shared_future<void> _letGo;
    std::atomic<bool>& _waitedOut;
    int _frames = 0;
};

// The mix adds the channels' samples up without the lock that the calls about channels take, so none of them waits
// for a decoder: each returns while the device's thread is held inside one. What they changed meanwhile is heard from
// the next mix on.
TEST(Audio, CallsAboutChannelsReturnWhileTheMixIsHeldInADecoder) {
    std::promise<void> holding;
    std::promise<void> letGo;
    std::atomic<bool> waitedOut = false;
    Mixer mixer([&, opened = 0](std::shared_ptr<const Bytes> file) mutable -> std::unique_ptr<SoundDecoder> {
        if (++opened == 1) {
            return std::make_unique<HeldDecoder>(holding, letGo.get_future().share(), waitedOut);
        }
        return std::make_unique<VorbisStream>(std::move(file));
    });
    const AudioClip tone(encodeOggTone({.hertz = 440}));
    const auto held = mixer.play(tone);
    std::thread device([&] { mixSeconds(mixer, 0.01); });
    holding.get_future().wait();

    const auto other = mixer.play(tone, 0, 1, 1);
    mixer.setVolume(held, 0.5);
    mixer.setPan(held, -1);
    mixer.stop(held);
    EXPECT_FALSE(mixer.isPlaying(held));
    EXPECT_TRUE(mixer.isPlaying(other));
    letGo.set_value();
    device.join();
    EXPECT_FALSE(waitedOut);

    // The held channel is gone, and the one started meanwhile plays on the right alone.
    const std::vector<float> next = mixSeconds(mixer, 0.25);
    EXPECT_NEAR(levelOf(next, LEFT, 440), 0, 0.01);
    EXPECT_NEAR(levelOf(next, RIGHT, 440), 0.5, 0.01);
    EXPECT_EQ(mixer.channelCount(), 1u);
}

// The device's thread opens each new channel's decoder without holding the mixer, so sounds are started and stopped
// while it does. A decoder opened for a channel that stopped meanwhile is never heard, not even on the channel made
// over from it for the next sound, and every sound that is left to play is opened and ends after its own length.
TEST(Audio, SoundsStartedAndStoppedWhileTheDevicesThreadOpensTheirDecodersEachPlayTheirOwnClip) {
    Mixer mixer;
    const AudioClip brief(encodeOggTone({.hertz = 440, .seconds = 0.02}));
    const AudioClip endless(encodeOggTone({.hertz = 1000, .seconds = 60, .sampleRate = 8000}));
    std::atomic<bool> mixing = true;
    std::thread device([&] {
        std::vector<float> buffer(2 * 256);
        while (mixing) {
            mixer.mix(buffer);
        }
    });

    for (int i = 0; i < 300; ++i) {
        const auto stopped = mixer.play(endless, 30);
        if (i % 2 == 0) {
            std::this_thread::yield();
        }
        mixer.stop(stopped);
        EXPECT_FALSE(mixer.isPlaying(stopped));
        // Takes the channel that just stopped, whose decoder the device may be opening.
        mixer.play(brief);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.channelCount() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    mixing = false;
    device.join();
    EXPECT_EQ(mixer.channelCount(), 0u);
}

TEST(Audio, LoadingReportsFilesThatAreCutShortForeignOrMissing) {
    TestHost host;
    const Bytes whole = encodeOggTone({.seconds = 2});
    host.files.write(host.folder / "whole", whole);
    host.files.write(host.folder / "cut in a page", ByteView(whole).first(whole.size() - 1));
    host.files.write(host.folder / "cut between pages", ByteView(whole).first(viewAsText(whole).rfind("OggS")));
    host.files.write(host.folder / "empty", {});

    std::vector<std::string> heard;
    for (const char* name : {"whole", "cut in a page", "cut between pages", "empty", "missing"}) {
        AudioClip::load(
            host.folder / name, [&](const AudioClip&) { heard.emplace_back("loaded"); },
            [&](const std::string& message) { heard.push_back(message); });
    }
    host.step();
    EXPECT_THAT(heard, ElementsAre("loaded", HasSubstr("cut short"), HasSubstr("cut short"), HasSubstr("not an Ogg"),
                                   HasSubstr("No such file")));
}

// The file is checked, and a decoder opened for its length, on the files' thread as it is read: the clip that arrives
// is whole and measured, and its arrival allocates nothing on the thread that takes it.
TEST(Audio, ALoadedClipArrivesCheckedAndMeasuredWithoutAllocatingOnTheThreadThatTakesIt) {
    TestHost host;
    host.files.write(host.folder / "tone", encodeOggTone({.seconds = 2}));
    std::optional<AudioClip> loaded;
    AudioClip::load(host.folder / "tone", [&](AudioClip clip) { loaded.emplace(std::move(clip)); }, {});
    host.files.waitUntilIdle();

    const std::size_t before = bench::allocationCount();
    host.files.poll();
    EXPECT_EQ(bench::allocationCount() - before, 0);
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->lengthSeconds(), 2);
}

TEST(Audio, ADeviceDrainsTheMixerAndItsAbsenceIsAReasonThatTheLogReads) {
    TestHost host;
    const auto channel = host.mixer.play(AudioClip(encodeOggTone({.seconds = 0.05})));

    setenv("SDL_AUDIODRIVER", "none", 1);
    AudioOutput(host.mixer).setPaused(false);
    EXPECT_FALSE(host.mixer.silenceReason().empty());
    EXPECT_THAT(host.console.lines, testing::IsEmpty());

    // A driver that starts but opens no device: its subsystem, and any thread that it keeps, stops with the attempt.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw", 1);
    {
        const AudioOutput output(host.mixer);
        EXPECT_FALSE(host.mixer.silenceReason().empty());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    unsetenv("SDL_DISKAUDIOFILE");

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioOutput output(host.mixer);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(host.mixer.silenceReason(), "");
    while (host.mixer.isPlaying(channel)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace
} // namespace duzeva::host
