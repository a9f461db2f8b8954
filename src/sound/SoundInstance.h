#pragma once

#include "sound/SoundSource.h"

namespace duzeva::core {
class IdTimer;
}

namespace duzeva::sound {

class SoundManager;
class Tween;

/// One playing of one sound. Set it up in the frame in which the manager hands it out; it starts in the next.
/// Times are milliseconds, volumes run from 0 to 1, and pans from -1 to 1.
class SoundInstance final : public virtual Object {
public:
    static constexpr int ENDLESS = -1;
    static constexpr double DEFAULT_FADE_MS = 300;

    /// The instance's own settings, those of its line and those of its group all apply together.
    struct Layer {
        double volume = 1;
        double panning = 0;
        bool mute = false;
    };

    SoundInstance(SoundData data, SoundManager* manager);

    static void describe(ClassBuilder<SoundInstance>& c);

    const std::string& key() const { return _data.key; }
    const std::string& groupId() const { return _data.groupId; }
    bool isPlaying() const { return _channel != nullptr; }
    /// Whether it has gone back to its manager: it has completed, been stopped, or failed to load. It never plays
    /// again, and lets go of its manager, which may make it over into a new instance once nothing else holds it.
    bool hasEnded() const { return !_manager; }
    std::string toString() const override;

    /// Starts as soon as the sound is loaded. One that fails to load never plays, and never completes.
    void play();
    /// Ends the sound at once, fades and all, without calling back; one that has not started yet never does.
    void stop();

    /// Where in the sound the first pass begins.
    SoundInstance& startTime(double timeMs);
    /// 0 and 1 both mean one pass.
    SoundInstance& loops(int count = ENDLESS);

    /// Called once at the most. Null removes it.
    SoundInstance& setComplete(const Callback<>& callback);
    /// The callback of the instance's line, which comes before the other.
    void _setComplete(const Callback<>& callback) { _internalCompleteCallback = callback; }
    /// Completes after a time that counts from now. A negative one only cancels an earlier request.
    SoundInstance& dispatchCompleteAfter(double timeMs, bool turnoff = false);
    /// Runs the callbacks. With `turnoff` the sound also stops; without, it plays on.
    void forceOnComplete(bool turnoff);

    /// `start` counts from now, or from the start of playing when that is still to come. Fades don't cancel each other.
    SoundInstance& volumeFade(double toValue, double duration = DEFAULT_FADE_MS, double start = 0,
                              bool dispatchComplete = false, bool turnoff = false);
    SoundInstance& panningFade(double toValue, double duration = DEFAULT_FADE_MS, double start = 0,
                               bool dispatchComplete = false, bool turnoff = false);
    /// Fades to silence, and then stops and completes.
    SoundInstance& volumeFadeOut(double duration = DEFAULT_FADE_MS, double start = 0);

    double volume() const { return _own.volume; }
    void setVolume(double volume);
    double panning() const { return _own.panning; }
    void setPanning(double panning);
    void setMute(bool mute);
    void setLineLayer(const Layer& layer);
    void setGroupLayer(const Layer& layer);
    /// Passes the sum of all layers to the channel.
    void updateChanel();

private:
    friend class SoundManager;

    struct FadeData {
        const char* valueKey;
        double toValue;
        double duration;
        double start;
        bool dispatchComplete;
        bool turnoff;
    };

    /// Makes an ended instance into what a new one of this sound would be, keeping the storage of the old.
    void renew(const SoundData& data, SoundManager* manager);
    /// Gives a spare the room that playing a sound with a few fades and a hand-over takes.
    void makeRoom();
    void end();
    void onCompleteTimer();
    void onSoundLoaded(bool success);
    void onSoundComplete();
    void dispatchComplete();
    SoundInstance& addFade(const FadeData& fade);
    void createTween(const FadeData& fade);
    /// The end of a fade that completes the sound: its user data tells whether the sound also stops.
    void onFadeComplete(Tween* tween);

    SoundData _data;
    /// Null once it has ended.
    Ref<SoundManager> _manager;
    Ref<ISoundChannel> _channel;
    Callback<> _completeCallback;
    Callback<> _internalCompleteCallback;
    int _loops = 0;
    double _startTime = 0;
    Layer _own;
    Layer _line;
    Layer _group;
    std::vector<FadeData> _waitingFades;
    std::vector<Ref<Tween>> _tweens;
    /// Made on the first request to complete after a time, and started again for later ones.
    Ref<core::IdTimer> _completeTimer;
    bool _completeTurnsOff = false;
    bool _stopped = false;
};

} // namespace duzeva::sound
