#include "AllocationHook.h"
#include "PlatformTest.h"
#include "core/platform/Image.h"
#include "core/time/TimeUtils.h"
#include "platform/services/HostHttpRequest.h"
#include "platform/services/HostImage.h"
#include "platform/services/HostPersistentStorage.h"
#include "platform/services/HostSound.h"
#include "platform/services/HostTextureLoader.h"
#include "platform/services/HostTraceLogTarget.h"
#include "runtime/Json.h"
#include "sound/SoundFactory.h"
#include "sound/SoundManager.h"
#include "sound/Tween.h"
#include "support/host/OggTone.h"

namespace duzeva::platform {

namespace {

using namespace testing;
struct Services : PlatformTest {
    /// A sound of a tone of that many seconds in the cache, once it has loaded, or null if it did not.
    Ref<HostSound> loadedTone(const char* name, double seconds) {
        const auto file = core::FileSystem::instance()->cacheDirectory()->resolvePath(name);
        host.files.write(file->nativePath(), host::encodeOggTone({.seconds = seconds}));
        auto sound = make<HostSound>();
        sound->setNativeReference(file);
        sound->loadFromResource({}, unowned([](bool success, const Value&) { EXPECT_TRUE(success); }));
        return host.runUntil([&] { return sound->getLength() == seconds * 1000; }) ? sound : nullptr;
    }
};

TEST_F(Services, SettingsSurviveARelaunch) {
    const std::string path = host.files.directories().data + "/settings";
    const auto store = make<HostPersistentStorage>("QVL");
    {
        host::Installed<host::Preferences> firstRun(path);
        store->storeFloat("fxVol", 0.5);
        store->storeBool("isHints", false);
        host.step();
    }
    host::Installed<host::Preferences> secondRun(path);
    EXPECT_EQ(secondRun.get("QVL__fxVol"), "0.5");
    EXPECT_EQ(store->loadFloat("fxVol", 1), 0.5);
    EXPECT_FALSE(store->loadBool("isHints", true));
    EXPECT_THAT(store->loadFloat("isHints", 1), IsNan());
    EXPECT_EQ(store->loadString("absent", "default"), "default");
}

struct QuotingAndroid final : IAndroidRuntime {
    std::string buildField(const std::string& name) const override { return name + " 7\"\\"; }
    std::string versionField(const std::string& name) const override { return name; }
    int apiLevel() const override { return 30; }
};

TEST_F(Services, ALogEntryIsOneConsoleLineAndItsStackAPlainTraceAfterIt) {
    const auto target = make<HostTraceLogTarget>();
    host.console.lines.clear();
    host.console.severities.clear();
    core::LogEntry entry{.timeStamp = 3'723'004, .logLevel = core::LogLevel::WARNING, .message = "[Shop] closed"};
    target->log(entry);
    entry.stack = "frame 1\nframe 2";
    target->log(entry);
    EXPECT_THAT(host.console.lines, ElementsAre("WARNING : 01:02:03:004 [null] [Shop] closed",
                                                "WARNING : 01:02:03:004 [null] [Shop] closed", "frame 1\nframe 2"));
    EXPECT_THAT(host.console.severities, ElementsAre(host::Severity::Log, host::Severity::Log, host::Severity::Info));
}

TEST_F(Services, DeviceFactsAreWellFormed) {
    host.system.reported.systemMemoryMb = 3584;
    EXPECT_THAT(device->serverString(),
                AllOf(HasSubstr("R=800x600"), HasSubstr("system_memory=4"), Not(HasSubstr("_DI"))));

    sdks.android = make<QuotingAndroid>();
    const Value info = parseJson(*device->getDeviceInfoJson());
    EXPECT_EQ(info["model"], Value("MODEL 7\"\\"));
    EXPECT_EQ(info.entries().at(14), Value::Entry("sdk_int", 30));
}

TEST_F(Services, ADownloadReportsOnceUnlessItIsClosed) {
    std::vector<std::string> heard;
    const auto open = [&] {
        const auto request = make<HostHttpRequest>();
        request->open("GET", "http://cdn/file", "text",
                      unowned([&](const Value& body) { heard.push_back(body.asText()); }),
                      unowned([&] { heard.push_back("error"); }), {});
        return request;
    };
    open();
    const auto missing = open();
    const auto closed = open();
    host.http.respond("coal");
    host.http.respond("", 404);
    host.http.respond("too late");
    closed->close();
    host.step();
    EXPECT_THAT(heard, ElementsAre("coal", "error"));
    EXPECT_EQ(missing->status(), 404);
}

TEST_F(Services, ATextureLoadReportsInALaterFrameUnlessItIsCancelled) {
    core::Image::init([] { return make<HostImage>(); }, [] { return make<HostImageData>(); });
    std::vector<std::string> heard;
    Ref<host::Texture> texture;
    const auto start = [&](const char* name, host::Bytes file) {
        const Value arguments[] = {name, make<core::ByteArray>(std::move(file))};
        const auto loader = cast<ui::ITextureLoader>(classOf<HostTextureLoader>().create(arguments));
        loader->start(unowned([&](ui::ITextureLoader* done) { texture = cast<host::Texture>(done->getResult()); }),
                      unowned([&](const ui::UIError& error) { heard.push_back(error.message()); }));
        return loader;
    };
    start("good.png", host::Image(3, 2).encodePng());
    start("bad.png", {1, 2, 3});
    start("cancelled.png", {1, 2, 3})->cancel();
    core::Image::reset();
    EXPECT_FALSE(texture);

    host.run(50);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_FALSE(texture->isDisposed());
    EXPECT_THAT(heard, ElementsAre("Failed to load texture bad.png."));
}

TEST_F(Services, PaintedPixelsCountFromTheTop) {
    const auto picture = make<HostImageData>()->initEmpty(4, 2);
    picture->setPixel(0, 0, 0xFF0000FF);
    picture->apply(false);
    EXPECT_EQ(picture->nativePart()->readPixels().at(0, 0), (host::Pixel{0, 0, 255, 255}));
}

TEST_F(Services, ALoopedSoundCompletesOnceAfterItsLastPlay) {
    const auto sound = loadedTone("whistle.ogg", 2);
    ASSERT_TRUE(sound);

    int completions = 0;
    const auto channel = sound->play(1500, 2);
    channel->onSoundCompleteSignal().add(unowned([&] { ++completions; }));
    host.run(2450);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(host.mixer.channelCount(), 1u);
    host.run(100);
    EXPECT_EQ(completions, 1);
    channel->stop();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host.mixer.channelCount(), 0u);
}

TEST_F(Services, ASoundMakesAChannelThatStoppedAndThatNobodyHoldsIntoItsNextPlay) {
    const auto sound = loadedTone("horn.ogg", 1);
    ASSERT_TRUE(sound);

    int firstHeard = 0;
    int nextHeard = 0;
    const auto onFirst = unowned([&] { ++firstHeard; });
    const auto onNext = unowned([&] { ++nextHeard; });
    Ref<sound::ISoundChannel> first = sound->play();
    first->onSoundCompleteSignal().add(onFirst);
    first->setVolume(0.25);
    host.run(1100);
    ASSERT_EQ(firstHeard, 1);
    // One that is still held is not taken.
    const auto held = sound->play();
    EXPECT_NE(held, first);
    held->stop();
    const sound::ISoundChannel* const stopped = std::exchange(first, nullptr);

    // Any sound's channel serves, and takes this one's clip: here only this sound's are kept.
    const std::size_t before = bench::allocationCount();
    const auto next = sound->play(400, 2);
    next->onSoundCompleteSignal().add(onNext);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_TRUE(next == stopped || next == held);
    EXPECT_EQ(host.mixer.channelCount(), 1u);
    // The rest of the clip, then the whole of it again, and only its own listener hears the end.
    host.run(1500);
    EXPECT_EQ(nextHeard, 0);
    host.run(200);
    EXPECT_EQ(nextHeard, 1);
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(host.mixer.channelCount(), 0u);
}

// A game makes its channels as it starts, each stopped with its timer: its sounds, as many at once as are kept,
// allocate nothing, nor does the listener that each sound puts on its channel's end, and each is heard to its end. A
// game's screens hold many callbacks, and may have taken every block that the thread keeps for the next ones, so each
// channel holds the block of its own callbacks while it is kept; the game's end lets go of the channels.
TEST_F(Services, ChannelsMadeAsAGameStartsServeItsSoundsWithoutAllocating) {
    const auto sound = loadedTone("bell.ogg", 1);
    ASSERT_TRUE(sound);
    HostSound::reserveChannels();
    EXPECT_EQ(HostSound::spareChannels(), static_cast<int>(HostSoundChannel::KEPT));
    std::vector<Weak<sound::ISoundChannel>> made;

    for (int round = 0; round < 2; ++round) {
        // More callbacks held at once than the thread keeps blocks for, so that none is spare.
        struct Bound final : Object {};
        std::vector<Callback<>> held;
        for (int i = 0; i < 300; ++i) {
            held.push_back(bound(make<Bound>(), [] {}));
        }
        int heard = 0;
        const Callback<> onEnd = unowned([&] { ++heard; });
        std::vector<Ref<sound::ISoundChannel>> playing;
        playing.reserve(HostSoundChannel::KEPT);
        const std::size_t before = bench::allocationCount();
        for (std::size_t i = 0; i < HostSoundChannel::KEPT; ++i) {
            playing.push_back(sound->play());
            playing.back()->onSoundCompleteSignal().add(onEnd);
        }
        EXPECT_EQ(bench::allocationCount() - before, 0) << "round " << round;
        EXPECT_EQ(HostSound::spareChannels(), 0);
        EXPECT_EQ(host.mixer.channelCount(), HostSoundChannel::KEPT);

        host.run(1100);
        EXPECT_EQ(heard, static_cast<int>(HostSoundChannel::KEPT));
        EXPECT_EQ(host.mixer.channelCount(), 0u);
        made.assign(playing.begin(), playing.end());
    }
    EXPECT_EQ(HostSound::spareChannels(), static_cast<int>(HostSoundChannel::KEPT));

    HostSound::dropKeptChannels();
    host.step();
    EXPECT_TRUE(std::ranges::none_of(made, [](const Weak<sound::ISoundChannel>& channel) { return channel.get(); }));
}

// Beyond the sixteen sounds that a game keeps room for as it starts, its sound managers may make instances for more
// at once: the platform's channels, the mixer's and the fades keep room for as many as the managers have made, grown
// as they make them, so that all of them starting at once, each to fade in and out, allocate nothing, and each is
// heard to its end. The game's end gives the room back.
TEST_F(Services, RoomForAsManySoundsAtOnceAsTheManagersMadeServesThemWithoutAllocating) {
    constexpr std::size_t SOUNDS = 3 * HostSoundChannel::KEPT;
    const auto bell = loadedTone("bell.ogg", 1);
    ASSERT_TRUE(bell);
    sound::SoundFactory::setFactory(classOf<HostSound>(), &HostSound::reserveChannels);
    HostSound::reserveChannels();
    sound::Tween::reserveSpares();
    const auto manager = make<sound::SoundManager>();
    manager->addSound("fx", "bell", bell);
    manager->makeSpares("fx", 0, SOUNDS);
    EXPECT_EQ(HostSound::spareChannels(), static_cast<int>(SOUNDS));
    EXPECT_GE(host.mixer.spareChannels(), SOUNDS);
    EXPECT_GE(sound::Tween::room(), SOUNDS * sound::SoundManager::FADES_A_SOUND);

    // As in a game, the pump of the next-frame calls, which start the sounds, runs already.
    core::TimeUtils::onNextFrame(unowned([] {}));
    host.step();

    const std::size_t before = bench::allocationCount();
    for (std::size_t i = 0; i < SOUNDS; ++i) {
        manager->playSound("bell")->volumeFade(1, 100).volumeFadeOut(100, 700);
    }
    host.step();
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(host.mixer.channelCount(), SOUNDS);
    host.run(1100);
    EXPECT_EQ(host.mixer.channelCount(), 0u);

    HostSound::dropKeptChannels();
    sound::Tween::dropSpares();
    sound::SoundFactory::reset();
    EXPECT_EQ(sound::Tween::room(), sound::Tween::KEPT);
}

} // namespace

} // namespace duzeva::platform
