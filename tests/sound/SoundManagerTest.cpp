/*
 * Drives the sound manager with fake sounds and stepped frames, so that starts, fades, timers and
 * endings can be checked without audio. Calls on the manager return an instance to configure, and
 * the fake records a channel once the sound really starts on a later frame. The tests read those
 * channels for volume, pan, loops and start time. Several of them also check lifetimes: who keeps
 * an instance or the manager alive, and when an ended instance is used again.
 */
#include "sound/SoundManager.h"

#include "AllocationHook.h"
#include "sound/Tween.h"
#include "support/core/Frames.h"
#include "support/sound/FakeSound.h"

#include <gmock/gmock.h>

namespace duzeva::sound {
namespace {

class Sounds : public testing::Test {
protected:
    Sounds() {
        Tween::setupIntervalTimer();
        manager->addSound("fx", "bell", bell);
        manager->addSound("music", "tune", tune);
    }

    /// Frames of 50 ms, in each of which the tweens step.
    void advance(double durationMs) { frames.advance(durationMs, 50); }

    core::Frames frames;
    Ref<SoundManager> manager = make<SoundManager>();
    Ref<FakeSound> bell = make<FakeSound>(1000);
    Ref<FakeSound> tune = make<FakeSound>(30'000);
};

TEST_F(Sounds, VolumesMultiplyAndAnyMuteSilencesWithoutStopping) {
    manager->setVolumeForGroup("fx", 0.5);
    manager->playSound("bell")->setVolume(0.8);
    manager->playSound("tune");
    // Playing is put off to the next frame, which lets the chained settings take effect before a
    // channel exists.
    EXPECT_THAT(bell->channels, testing::IsEmpty());
    advance(50);
    manager->setMasterVolume(0.5);
    // Group 0.5 times sound 0.8 times master 0.5 gives 0.2; the tune has the master's 0.5 alone.
    EXPECT_DOUBLE_EQ(bell->channels.at(0)->volume, 0.2);
    EXPECT_DOUBLE_EQ(tune->channels.at(0)->volume, 0.5);

    manager->setMasterMute(true);
    EXPECT_EQ(tune->channels[0]->volume, 0);
    EXPECT_TRUE(tune->channels[0]->isPlaying);
    EXPECT_THROW(manager->playSound("gong"), Exception);
}

TEST_F(Sounds, AFadeEasesOutFromTheStartOfPlaying) {
    const Ref instance = manager->playSound("tune");
    // The volume is set to 0 after the fade is asked for, and the fade still rises from 0: its
    // starting value is taken when playing begins, not when volumeFade is called.
    instance->volumeFade(1, 1000).panningFade(-1, 100).setVolume(0);
    advance(50 + 500);
    // The first 50 ms start the sound and the other 500 are half the fade. Easing out
    // quadratically gives 1 - (1 - 0.5)^2 = 0.75, where a linear fade would give 0.5.
    EXPECT_DOUBLE_EQ(tune->channels.at(0)->volume, 0.75);
    EXPECT_EQ(tune->channels[0]->pan, -1);
}

TEST_F(Sounds, AFadeOutStopsTheSoundCompletesOnceAndFreesTheInstanceWithItsManager) {
    int completions = 0;
    // Held weakly, so that the test itself does not keep the instance alive and the last check can
    // see it go.
    const Weak instance = manager->playSound("tune").get();
    instance->loops().volumeFadeOut(200, 100).setComplete(unowned([&] { ++completions; }));
    // The sound starts on the frame at 50 ms, and the delay and the fade take 300 ms more, so it
    // stops at about 350: after this check and before the next.
    advance(300);
    EXPECT_TRUE(tune->channels.at(0)->isPlaying);
    advance(200);
    EXPECT_FALSE(tune->channels[0]->isPlaying);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(instance->hasEnded());
    // The manager keeps it to make over into a later one, and no longer than it lives.
    manager = nullptr;
    collectGarbage();
    EXPECT_FALSE(instance);
}

TEST_F(Sounds, StoppingEverythingEndsEachSoundAtOnceWithoutCallingBackAndFreesItsManager) {
    int completions = 0;
    const Weak fading = manager->playSound("tune").get();
    fading->loops().volumeFadeOut(5000).setComplete(unowned([&] { ++completions; }));
    advance(100);
    // No frame passes between this call and stopAll, so this sound is stopped while still waiting
    // to start.
    const Weak unstarted = manager->playSound("bell").get();
    const Weak<SoundManager> owner = manager.get();
    manager = nullptr;
    collectGarbage();
    ASSERT_TRUE(owner) << "a playing sound keeps its manager";

    // The call is static and needs no manager at hand: the test has already let go of its own
    // reference.
    SoundManager::stopAll();
    Tween::reset();
    EXPECT_FALSE(tune->channels.at(0)->isPlaying);
    // Longer than the 5000 ms fade, so a fade or a delayed start that had survived the stop would
    // show up here.
    advance(6000);
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(bell->channels, testing::IsEmpty()) << "a sound stopped before its start never plays";
    collectGarbage();
    EXPECT_FALSE(fading);
    EXPECT_FALSE(unstarted);
    EXPECT_FALSE(owner);
}

TEST_F(Sounds, ALineMovesOnAtItsTimerWhileTheEarlierSoundPlaysOn) {
    manager->playSoundLine("tune")->nextAfter(500).append("bell").append("bell").startTime(110);
    advance(600);
    EXPECT_TRUE(tune->channels.at(0)->isPlaying);
    EXPECT_EQ(bell->channels.size(), 1u);
    advance(1000);
    // startTime applies to the entry appended last, so it is the second bell, at index 1, that
    // starts at 110.
    EXPECT_EQ(bell->channels.at(1)->startTimeMs, 110);
}

TEST_F(Sounds, ALineWhoseTimerIsDueBeforeItStartsStillMovesOn) {
    // The timer of 10 ms runs out before the first 50 ms frame, on which the tune starts. A line
    // that looked at its timer only at that exact moment would stay on the looping tune.
    manager->playSoundLine("tune")->loops().nextAfter(10).append("bell");
    advance(200);
    EXPECT_EQ(bell->channels.size(), 1u);
}

TEST_F(Sounds, ASoundPlayedAgainIsMadeOverAsNewAndAllocatesNothing) {
    // A line with fades and a timer, and a sound beside it: what a departure starts.
    const auto start = [&] {
        manager->playSoundLine("bell")
            ->nextAfter(500)
            .append("bell")
            .startTime(110)
            .loops(2)
            .volume(0)
            .volumeFade(1, 200)
            .volumeFadeOut(200, 1500);
        manager->playSound("bell")->startTime(300);
    };
    start();
    advance(4000);
    ASSERT_EQ(bell->channels.size(), 3);
    ASSERT_FALSE(bell->channels[1]->isPlaying);
    collectGarbage();

    // Only the calls that start sounds are counted. The fake's channels are made on later frames,
    // after the count has been read.
    const std::size_t before = bench::allocationCount();
    start();
    EXPECT_EQ(bench::allocationCount() - before, 0);
    advance(4000);
    ASSERT_EQ(bell->channels.size(), 6);
    // Channels 0 to 2 come from the first run and 3 to 5 from the second, so each is compared with
    // its counterpart three places on.
    for (std::size_t channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(bell->channels[channel + 3]->startTimeMs, bell->channels[channel]->startTimeMs) << channel;
        EXPECT_EQ(bell->channels[channel + 3]->loops, bell->channels[channel]->loops) << channel;
        EXPECT_FALSE(bell->channels[channel + 3]->isPlaying) << channel;
    }
}

TEST_F(Sounds, AnInstanceIsMadeOverOnlyOnceItHasEndedAndNothingElseHoldsIt) {
    int completions = 0;
    // Keeping this reference is what bars the instance from being used again after it has ended.
    Ref held = manager->playSound("bell");
    held->startTime(200).loops(3).setComplete(unowned([&] { ++completions; }));
    held->setMute(true);
    held->setPanning(0.5);
    held->setVolume(0.3);
    advance(4000);
    ASSERT_TRUE(held->hasEnded());
    ASSERT_EQ(completions, 1);

    // Two at once while one that ended is still held: each is an instance of its own.
    const Ref first = manager->playSound("bell");
    const Ref second = manager->playSound("bell");
    EXPECT_NE(first, held);
    EXPECT_NE(second, held);
    EXPECT_NE(first, second);
    advance(50);
    EXPECT_THAT(bell->channels, testing::SizeIs(3));
    EXPECT_TRUE(bell->channels[2]->isPlaying);
    advance(2000);

    // Let go of, it serves again, as a new one would: its old settings and callback are gone.
    const SoundInstance* old = held.get();
    held = nullptr;
    collectGarbage();
    const Ref again = manager->playSound("tune");
    // first and second are still referenced, so this is the one ended instance free to be taken,
    // and it serves another sound than before.
    EXPECT_EQ(again.get(), old);
    EXPECT_EQ(again->key(), "tune");
    advance(50);
    const Ref channel = tune->channels.at(0);
    EXPECT_EQ(channel->startTimeMs, 0);
    EXPECT_EQ(channel->loops, 0);
    // A volume of 1 shows that both the old 0.3 and the old mute are gone.
    EXPECT_EQ(channel->volume, 1);
    EXPECT_EQ(channel->pan, 0);
    again->stop();
    // Had the old callback stayed on the instance, stopping it could have counted a second
    // completion.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(again->hasEnded());
}

} // namespace
} // namespace duzeva::sound
