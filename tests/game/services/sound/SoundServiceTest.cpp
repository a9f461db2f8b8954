/*
 * Drives the sound service and the locomotive player over fake sounds and checks what is loaded,
 * started, faded and stopped at which moment. A served file holds a mere name; NamedSound reads
 * it, counts the load and forwards plays to the FakeSound kept under that name, where a test finds
 * the channels. Loads and fades go on as a test advances the frames, so a sound has to be served
 * before the frames that load it. The two maps at namespace scope outlive a fixture, which
 * therefore empties them as it ends.
 */
#include "game/services/sound/SoundService.h"

#include "AllocationHook.h"
#include "core/util/ByteArray.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveFxDefinition.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/WeatherDefinition.h"
#include "game/model/settings/IGameSettingsService.h"
#include "game/services/content/ContentTest.h"
#include "game/services/sound/LocomotiveSoundPlayer.h"
#include "runtime/Json.h"
#include "sound/SoundFactory.h"
#include "sound/Tween.h"
#include "support/core/FakeCapabilities.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/sound/FakeSound.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using sound::FakeChannel;
using sound::FakeSound;

/// The sounds that the test has served, and how often each was loaded, by name.
std::map<std::string, Ref<FakeSound>> servedSounds;
std::map<std::string, int> loads;

/// A sound whose file holds only the name of one of the `servedSounds`.
class NamedSound final : public sound::ISound {
public:
    void setNativeReference(core::IFile*) override {}

    void loadFromResource(const Value& resource, const LoadCallback& onLoad) override {
        // The resource arrives as the file's bytes, which serveSound() filled with a name. For
        // "tune" the file is sound/tune.ogg and its text "tune", the key of both maps.
        const std::string name(host::viewAsText(cast<core::ByteArray>(resource)->bytes));
        // Counted before the lookup, so a file that names no served sound is counted too. A file
        // that is not there has no bytes to read and leaves no count.
        ++loads[name];
        // For an unknown name operator[] adds a null entry, which makes the callback below report
        // a failure. The text "noise" in broken.ogg takes this path.
        _sound = servedSounds[name];
        onLoad(static_cast<bool>(_sound), "not a sound");
    }

    // Needs a load that succeeded, as `_sound` is null until then. The same goes for play().
    double getLength() const override { return _sound->getLength(); }

    Ref<sound::ISoundChannel> play(std::optional<double> startTimeMs, std::optional<int> loops) override {
        // All sounds loaded under one name forward to the same FakeSound, so its `channels` gather
        // the plays of every station in the order they started.
        return _sound->play(startTimeMs, loops);
    }

private:
    Ref<FakeSound> _sound;
};

// With both settings at 1, a channel of the sound service shows its fade or mute alone, which lets
// the tests compare with exactly 1 and 0.
class FullVolume final : public IGameSettingsService {
public:
    double fxVolume() const override { return 1; }
    double musicVolume() const override { return 1; }
};

class GameSounds : public ContentTest {
protected:
    // The factory and the built definitions have to be in place before the service is initialized,
    // since it makes its sounds through the one and finds its themes in the other.
    GameSounds() {
        core::Capabilities::init(make<core::FakeCapabilities>());
        sound::SoundFactory::setFactory(classOf<NamedSound>());
        sound::Tween::setupIntervalTimer();

        // Equal minimum and maximum leave nothing to chance. With a 30 s tune each run is two
        // loops or 60 s, its 3 s fade out begins at 57 s, and after 10 s of silence the next run
        // starts at 70 s.
        const Value withTune = parseJson(R"({"fx": [], "music": {"content_name": "tune", "fade_in_time": 1,
            "fade_out_time": 3, "repeat_min": 2, "repeat_max": 2, "silence_min": 10, "silence_max": 10}})");
        definitions.add(ThemeDefinition::OBJECT_TYPE, {{"id", 1}, {"sound_config", withTune}});
        // Two effects without music or delay, so that the ambience passes straight from one to the
        // other.
        const Value withBirds = parseJson(R"({"music": {}, "fx": [
            {"content_name": "lark", "repeat_count": 1, "delay": 0},
            {"content_name": "crow", "repeat_count": 1, "delay": 0}]})");
        definitions.add(ThemeDefinition::OBJECT_TYPE, {{"id", 2}, {"sound_config", withBirds}});
        definitions.add(WeatherDefinition::OBJECT_TYPE, {{"id", 1}});
        definitions.build();

        start();
        context->mapBorrowed<IApplicationStage>(stage);
        // Whatever the service is to find in the context has to be mapped before this injection,
        // and the injection has to come before initialize().
        context->injectInto(sounds);
        sounds->initialize(service, make<FullVolume>(), nullptr, nullptr);
        settle();
    }

    ~GameSounds() override {
        // The service ends first, and two minutes of frames let remaining fades, timers and loads
        // run out while the maps and the factory still exist. Were the maps emptied earlier, a
        // late load could add to them again and carry its count into the next test.
        sounds->destroy();
        advance(120'000);
        servedSounds.clear();
        loads.clear();
        sound::SoundFactory::reset();
        core::Capabilities::reset();
    }

    /// Frames of 50 ms, in each of which the fades step.
    void advance(double durationMs) { frames.advance(durationMs, 50); }

    // The returned object is the one that will be played, so a test can hold it before anything is
    // loaded. Serving a name again replaces the entry, while a sound loaded earlier keeps the old
    // one.
    Ref<FakeSound> serveSound(const std::string& name, double lengthMs) {
        serve("sound/" + name + ".ogg", name);
        return servedSounds[name] = make<FakeSound>(lengthMs);
    }

    /// Runs frames until the sound has been started that many times, and returns its latest channel.
    Ref<FakeChannel> started(const Ref<FakeSound>& sound, std::size_t times = 1) {
        // Gives up after 200 steps, so a sound that never starts makes at() throw instead of
        // hanging the test. `times` counts from the beginning of the test, not from this call.
        for (int frame = 0; frame < 200 && sound->channels.size() < times; ++frame) {
            frames.step(1, 1);
        }
        return sound->channels.at(times - 1);
    }

    TestDefinitions definitions;
    Ref<SoundService> sounds = make<SoundService>();
};

TEST_F(GameSounds, MusicFadesOutWithItsLastLoopAndReturnsAfterTheSilence) {
    const Ref tune = serveSound("tune", 30'000);
    sounds->playTheme("1", "day", "1");
    const Ref channel = started(tune);
    EXPECT_EQ(channel->loops, 2);

    // The fade out begins at 57 s and the second loop ends at 60 s. The checks fall at 56.9 s,
    // just before the fade, at 57.2 s, within it, and at 60.1 s, past the end.
    advance(56'900);
    EXPECT_EQ(channel->volume, 1);
    advance(300);
    EXPECT_LT(channel->volume, 1);
    // The first run's end and the rest after it take nothing new either: the rest's timer came with the track.
    const std::size_t atTheEnd = bench::allocationCount();
    advance(2'900);
    EXPECT_EQ(bench::allocationCount() - atTheEnd, 0);
    EXPECT_FALSE(channel->isPlaying);

    // The silence runs from 60 s to 70 s: at 69.6 s there is still one channel, at 70.6 s the
    // second has started.
    advance(9'500);
    EXPECT_EQ(tune->channels.size(), 1);
    advance(1'000);
    EXPECT_EQ(tune->channels.size(), 2);

    // The second run's fades, its end and the rest after it take the room that the first left.
    advance(55'000);
    // The second run is about 55.6 s old here, so the 6 s that are measured take in its fade from
    // 57 s and its end at 60 s.
    const std::size_t before = bench::allocationCount();
    advance(6'000);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_FALSE(tune->channels[1]->isPlaying);
    advance(10'000);
    EXPECT_EQ(tune->channels.size(), 3);
}

TEST_F(GameSounds, GoingInactiveMutesEverythingAndComingBackRestartsTheTheme) {
    const Ref tune = serveSound("tune", 30'000);
    const Ref bell = serveSound("bell", 9'000);
    sounds->playTheme("1", "day", "1");
    sounds->playFx("bell");
    const Ref music = started(tune);
    const Ref effect = started(bell);
    advance(2'000);

    // Both channels are silent straight after the call, without a frame in between. The 1 s fade
    // in was over by then, so the zeros come from the muting.
    sounds->setSoundsEnabled(false);
    EXPECT_EQ(music->volume, 0);
    EXPECT_EQ(effect->volume, 0);
    advance(4'000);

    sounds->setSoundsEnabled(true);
    // The tune comes back on a new channel, while the bell goes on in its first. At the last
    // checks the bell is about 7.1 s into its 9 s, so it still has a volume to regain.
    const Ref restarted = started(tune, 2);
    advance(1'100);
    EXPECT_FALSE(music->isPlaying);
    EXPECT_EQ(restarted->volume, 1);
    EXPECT_EQ(effect->volume, 1);
}

TEST_F(GameSounds, AnUnknownWeatherOrThemeOnlyLeavesItsSoundsOut) {
    const Ref tune = serveSound("tune", 30'000);
    sounds->playTheme("1", "day", "99");
    const Ref music = started(tune);

    sounds->playTheme("99", "day", "1");
    // Leaves time for the 3 s fade out of theme 1. The old music has to end even though the
    // unknown theme brings nothing to replace it.
    advance(3'500);
    EXPECT_FALSE(music->isPlaying);
}

TEST_F(GameSounds, AmbientSoundsTakeTurnsAndThenStartAfresh) {
    const Ref lark = serveSound("lark", 10'000);
    const Ref crow = serveSound("crow", 10'000);
    sounds->playTheme("2", "day", "1");
    // Each bird lasts 10 s, so one is heard until 10 s and the other until 20 s. At 15 s both have
    // had a turn and exactly one is playing; which goes first is left open, hence EXPECT_NE.
    advance(15'000);
    ASSERT_EQ(lark->channels.size(), 1);
    ASSERT_EQ(crow->channels.size(), 1);
    EXPECT_NE(lark->channels[0]->isPlaying, crow->channels[0]->isPlaying);

    // At 25 s the third turn, begun at 20 s, is under way.
    advance(10'000);
    EXPECT_EQ(lark->channels.size() + crow->channels.size(), 3);
}

TEST_F(GameSounds, EachAmbientSoundIsLoadedOnceAndPlaysAgainFromWhatWasLoaded) {
    const Ref lark = serveSound("lark", 10'000);
    const Ref crow = serveSound("crow", 10'000);
    sounds->playTheme("2", "day", "1");
    // Turns begin at 0, 10, 20, 30 and 40 s. Four plays from two loads already prove that loaded
    // sounds are used again.
    advance(45'000);
    EXPECT_GE(lark->channels.size() + crow->channels.size(), 4);
    EXPECT_EQ(loads["lark"], 1);
    EXPECT_EQ(loads["crow"], 1);

    // A new ambience, as with another station, loads them afresh.
    sounds->playTheme("1", "day", "1");
    sounds->playTheme("2", "day", "1");
    advance(25'000);
    EXPECT_EQ(loads["lark"] + loads["crow"], 4);
}

TEST_F(GameSounds, AnArrivalEndsAsTheTrainStopsAndIsQuieterAtAnotherStation) {
    const Ref brakes = serveSound("brakes", 4'000);
    serveSound("rumble", 2'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    trains->playerVolume(0.5);
    trains->setCurrentStationId("home");

    // The brakes last 4,000 ms and the drive 2,500, so they start 4,000 - 2,500 = 1,500 ms in and
    // end together with the drive.
    trains->playArrival({"brakes", "rumble", 100, 2'500}, "harbour");
    const Ref channel = started(brakes);
    advance(500);
    EXPECT_EQ(channel->startTimeMs, 1'500);
    // Away from the current station the player's volume of 0.5 is cut to 0.3 of itself, 0.15.
    // Changing the station adjusts the running channel at once, without a frame.
    EXPECT_DOUBLE_EQ(channel->volume, 0.15);

    trains->setCurrentStationId("harbour");
    EXPECT_DOUBLE_EQ(channel->volume, 0.5);
}

TEST_F(GameSounds, ALongDepartureHandsOverToThePassingSound) {
    const Ref whistle = serveSound("whistle", 2'000);
    const Ref rumble = serveSound("rumble", 1'000);
    // The whistle fills 2,000 of the drive's 6,000 ms. The checks fall at about 1.3 s, before the
    // handover, at 5.3 s, when the rumble carries the drive, and at 7.3 s, after its end.
    make<LocomotiveSoundPlayer>(service)->playDeparture({"whistle", "rumble", 500, 6'000}, "home");
    started(whistle);
    advance(1'300);
    EXPECT_THAT(rumble->channels, testing::IsEmpty());
    advance(4'000);
    EXPECT_TRUE(rumble->channels.at(0)->isPlaying);
    advance(2'000);
    EXPECT_FALSE(rumble->channels.at(0)->isPlaying);
}

TEST_F(GameSounds, EachStationLoadsItsDepartureSoundsOnceAndPlaysThemAgainFromWhatWasLoaded) {
    const Ref whistle = serveSound("whistle", 2'000);
    const Ref rumble = serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    for (int departure = 0; departure < 2; ++departure) {
        trains->playDeparture({"whistle", "rumble", 500, 6'000}, "home");
        // Longer than the 6 s drive, so the second departure is a replay and does not overlap the
        // first.
        advance(8'000);
    }
    EXPECT_EQ(loads["whistle"], 1);
    EXPECT_EQ(loads["rumble"], 1);
    // The second plays as the first did: the whistle, then the rumble it hands over to.
    ASSERT_EQ(whistle->channels.size(), 2);
    ASSERT_EQ(rumble->channels.size(), 2);
    EXPECT_EQ(rumble->channels[1]->startTimeMs, rumble->channels[0]->startTimeMs);
    EXPECT_FALSE(rumble->channels[1]->isPlaying);

    // Another station has a manager of its own, and loads them for it.
    trains->playDeparture({"whistle", "rumble", 500, 6'000}, "harbour");
    advance(8'000);
    EXPECT_EQ(loads["whistle"] + loads["rumble"], 4);
}

TEST_F(GameSounds, AStationMadeReadyPlaysItsFirstArrivalAndDepartureFromSoundsLoadedBefore) {
    const Ref brakes = serveSound("brakes", 4'000);
    const Ref whistle = serveSound("whistle", 2'000);
    const Ref rumble = serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    trains->prepareStation("home");
    // "rumble" belongs to both drives but takes part in one set of loads, which the following
    // second of frames lets finish.
    trains->prepare({{"brakes", "rumble"}, {"whistle", "rumble"}});
    advance(1'000);
    // A station made ready after the loads is given them as well.
    trains->prepareStation("harbour");
    // A copy, so that a load during the drives below shows up as a difference from it.
    const std::map loadedBefore = loads;
    EXPECT_EQ(loadedBefore.at("brakes"), 1);
    EXPECT_EQ(loadedBefore.at("whistle"), 1);

    for (const std::string station : {"home", "harbour"}) {
        // The 4,000 ms of brakes cover the whole 2,500 ms drive, so an arrival starts no rumble.
        // That is why two stations end with two rumble channels and not four.
        trains->playArrival({"brakes", "rumble", 100, 2'500}, station);
        EXPECT_EQ(started(brakes, brakes->channels.size() + 1)->startTimeMs, 1'500);
        trains->playDeparture({"whistle", "rumble", 500, 6'000}, station);
        started(whistle, whistle->channels.size() + 1);
        advance(8'000);
    }
    EXPECT_EQ(loads, loadedBefore);
    // Each departure handed over to the rumble, which ended with the drive.
    ASSERT_EQ(rumble->channels.size(), 2);
    EXPECT_FALSE(rumble->channels[1]->isPlaying);
}

TEST_F(GameSounds, ADriveWhoseEarlyLoadFailedIsLoadedByItsFirstPlayAndThenPlayedAgain) {
    serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    // The whistle is not served yet, so this load fails without reaching NamedSound and leaves no
    // count in `loads`.
    trains->prepare({{"whistle", "rumble"}});
    trains->prepareStation("home");
    advance(1'000);
    log.takeMessages();

    const Ref whistle = serveSound("whistle", 2'000);
    for (int departure = 1; departure <= 2; ++departure) {
        trains->playDeparture({"whistle", "rumble", 500, 6'000}, "home");
        started(whistle, departure);
        advance(8'000);
    }
    // One load for two departures: the first play brings the sound, and the second finds it kept.
    EXPECT_EQ(loads["whistle"], 1);
}

TEST_F(GameSounds, APlayerDisposedBeforeItsLoadsEndGivesThemUp) {
    serveSound("whistle", 2'000);
    serveSound("rumble", 1'000);
    serveSound("brakes", 4'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    trains->prepare({{"whistle", "rumble"}});
    // A drive whose sounds the station lacks loads them for its own play, which the game's end also gives up.
    trains->playArrival({"brakes", "rumble", 100, 2'500}, "home");
    // No frame has run since the loads were asked for, so they are all still pending when the
    // player goes.
    trains->dispose();
    advance(1'000);
    EXPECT_TRUE(loads.empty());
}

TEST_F(GameSounds, APlayerDisposedInMidDriveStopsItsSounds) {
    // Left to run its course in silence, the drive would wait for timers that end with the game.
    const Ref whistle = serveSound("whistle", 2'000);
    serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    trains->playDeparture({"whistle", "rumble", 500, 6'000}, "home");
    const Ref channel = started(whistle);
    // Without this the last check would also pass for a whistle that had never sounded.
    ASSERT_TRUE(channel->isPlaying);
    trains->dispose();
    advance(100);
    EXPECT_FALSE(channel->isPlaying);
}

TEST_F(GameSounds, EveryLocomotivesSoundsAreLoadedOnceAtTheStart) {
    const Value steam = parseJson(R"({"content_name_arrival": "steam_in", "content_name_departure": "steam_out",
        "pass_by": "steam_by", "fade_time": 1})");
    definitions.add(LocomotiveFxDefinition::OBJECT_TYPE, {{"id", 1},
                                                          {"content_name_arrival", "steam_in"},
                                                          {"content_name_departure", "steam_out"},
                                                          {"pass_by", "steam_by"},
                                                          {"fade_time", 1}});
    definitions.add(EraLevelDefinition::OBJECT_TYPE, {{"id", 1}, {"sound_config", steam}});
    definitions.add(EraLevelDefinition::OBJECT_TYPE, {{"id", 2}});
    definitions.build();
    for (const std::string name : {"steam_in", "steam_out", "steam_by"}) {
        serveSound(name, 1'000);
    }

    // The fixture's service was initialized before these rows were added, so a second one is
    // needed to read them. The fixture does not know of it, hence the destroy() at the end.
    const Ref later = make<SoundService>();
    context->injectInto(later);
    later->prepareTrainSounds("home");
    later->initialize(service, make<FullVolume>(), nullptr, nullptr);
    // The effects that it loads as well are not served, and take their turns in the queue first.
    advance(10'000);
    // The pass-by is shared by both drives, and the locomotive's own row names what its era does.
    EXPECT_THAT(loads, testing::ElementsAre(testing::Pair("steam_by", 1), testing::Pair("steam_in", 1),
                                            testing::Pair("steam_out", 1)));
    later->destroy();
}

TEST_F(GameSounds, ADepartureFromWhatAStationLoadedAllocatesNothingAsItStarts) {
    const Ref whistle = serveSound("whistle", 2'000);
    const Ref rumble = serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    // Built before the count is read, so that just the player's own work is measured. The first
    // departure gets the loading out of the way.
    const TrainSoundData departure{"whistle", "rumble", 500, 6'000};
    trains->playDeparture(departure, "home");
    advance(8'000);
    ASSERT_EQ(rumble->channels.size(), 1);

    const std::size_t before = bench::allocationCount();
    trains->playDeparture(departure, "home");
    EXPECT_EQ(bench::allocationCount() - before, 0);
    // Another starts at once, and plays beside it.
    trains->playDeparture(departure, "home");
    advance(8'000);
    ASSERT_EQ(whistle->channels.size(), 3);
    ASSERT_EQ(rumble->channels.size(), 3);
    // The second and third drives run side by side, so each needs a rumble channel of its own,
    // started at the same offset as the first drive's.
    for (const std::size_t channel : {1, 2}) {
        EXPECT_EQ(rumble->channels[channel]->startTimeMs, rumble->channels[0]->startTimeMs);
        EXPECT_FALSE(rumble->channels[channel]->isPlaying);
    }
}

TEST_F(GameSounds, APreparedStationsFirstArrivalAndDepartureAllocateNothingAsTheyStartTogether) {
    const Ref brakes = serveSound("brakes", 4'000);
    const Ref whistle = serveSound("whistle", 2'000);
    const Ref rumble = serveSound("rumble", 1'000);
    const auto trains = make<LocomotiveSoundPlayer>(service);
    trains->prepare({{"brakes", "rumble"}, {"whistle", "rumble"}});
    trains->prepareStation("home");
    advance(1'000);

    // At 5,500 ms the drive is 1,500 ms longer than the brakes, so this arrival has to begin with
    // the rumble.
    const TrainSoundData arrival{"brakes", "rumble", 100, 5'500};
    const TrainSoundData departure{"whistle", "rumble", 500, 6'000};
    std::size_t before = bench::allocationCount();
    trains->playArrival(arrival, "home");
    EXPECT_EQ(bench::allocationCount() - before, 0);
    before = bench::allocationCount();
    trains->playDeparture(departure, "home");
    EXPECT_EQ(bench::allocationCount() - before, 0);
    // Both play as drives always have: the arrival's rumble leads into the brakes, the whistle hands over to it.
    EXPECT_EQ(started(rumble)->startTimeMs, 110);
    started(whistle);
    advance(8'000);
    ASSERT_EQ(brakes->channels.size(), 1);
    ASSERT_EQ(rumble->channels.size(), 2);
    for (const auto& channel : rumble->channels) {
        EXPECT_FALSE(channel->isPlaying);
    }
}

TEST_F(GameSounds, AMissingOrBrokenSoundIsLoggedAndTheOthersPlayOn) {
    // This file can be read but names no served sound, whereas "missing" has no file at all. The
    // two fail at different stages and both have to reach the log.
    serve("sound/broken.ogg", "noise");
    for (const std::string name : {"missing", "broken"}) {
        // Drops older messages, so that a match can only come from this name's turn.
        log.takeMessages();
        sounds->playFx(name);
        advance(20'000);
        EXPECT_THAT(log.takeMessages(), testing::Contains(testing::HasSubstr(name + ".ogg")));
    }
    const Ref bell = serveSound("bell", 1'000);
    sounds->playFx("bell");
    EXPECT_TRUE(started(bell)->isPlaying);
}

} // namespace
} // namespace duzeva::game
