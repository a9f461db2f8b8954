#include "sound/SoundManager.h"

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
    EXPECT_THAT(bell->channels, testing::IsEmpty());
    advance(50);
    manager->setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(bell->channels.at(0)->volume, 0.2);
    EXPECT_DOUBLE_EQ(tune->channels.at(0)->volume, 0.5);

    manager->setMasterMute(true);
    EXPECT_EQ(tune->channels[0]->volume, 0);
    EXPECT_TRUE(tune->channels[0]->isPlaying);
    EXPECT_THROW(manager->playSound("gong"), Exception);
}

TEST_F(Sounds, AFadeEasesOutFromTheStartOfPlaying) {
    const Ref instance = manager->playSound("tune");
    instance->volumeFade(1, 1000).panningFade(-1, 100).setVolume(0);
    advance(50 + 500);
    EXPECT_DOUBLE_EQ(tune->channels.at(0)->volume, 0.75);
    EXPECT_EQ(tune->channels[0]->pan, -1);
}

TEST_F(Sounds, AFadeOutStopsTheSoundCompletesOnceAndFreesTheInstance) {
    int completions = 0;
    const Weak instance = manager->playSound("tune").get();
    instance->loops().volumeFadeOut(200, 100).setComplete(unowned([&] { ++completions; }));
    advance(300);
    EXPECT_TRUE(tune->channels.at(0)->isPlaying);
    advance(200);
    EXPECT_FALSE(tune->channels[0]->isPlaying);
    EXPECT_EQ(completions, 1);
    collectGarbage();
    EXPECT_FALSE(instance);
}

TEST_F(Sounds, StoppingEverythingEndsEachSoundAtOnceWithoutCallingBackAndFreesItsManager) {
    int completions = 0;
    const Weak fading = manager->playSound("tune").get();
    fading->loops().volumeFadeOut(5000).setComplete(unowned([&] { ++completions; }));
    advance(100);
    const Weak unstarted = manager->playSound("bell").get();
    const Weak<SoundManager> owner = manager.get();
    manager = nullptr;
    collectGarbage();
    ASSERT_TRUE(owner) << "a playing sound keeps its manager";

    SoundManager::stopAll();
    Tween::reset();
    EXPECT_FALSE(tune->channels.at(0)->isPlaying);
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
    EXPECT_EQ(bell->channels.at(1)->startTimeMs, 110);
}

TEST_F(Sounds, ALineWhoseTimerIsDueBeforeItStartsStillMovesOn) {
    manager->playSoundLine("tune")->loops().nextAfter(10).append("bell");
    advance(200);
    EXPECT_EQ(bell->channels.size(), 1u);
}

} // namespace
} // namespace duzeva::sound
