#pragma once

#include "core/time/TimeUtils.h"
#include "sound/ISound.h"

namespace duzeva::sound {

/// A channel that ends on the frame timers, and shows how it was started and set.
class FakeChannel final : public ISoundChannel {
public:
    core::Signal0& onSoundCompleteSignal() override { return _onComplete; }
    void setVolume(double value) override { volume = value; }
    void setPan(double value) override { pan = value; }
    void stop() override {
        if (std::exchange(isPlaying, false)) {
            _onComplete.dispatch();
        }
    }

    double startTimeMs = 0;
    int loops = 0;
    double volume = 1;
    double pan = 0;
    bool isPlaying = true;

private:
    core::Signal0 _onComplete;
};

/// A silent sound of a given length, which keeps every channel that it has played on.
class FakeSound final : public ISound {
public:
    explicit FakeSound(double lengthMs) : _lengthMs(lengthMs) {}

    void setNativeReference(core::IFile*) override {}
    void loadFromResource(const Value&, const LoadCallback& onLoad) override { onLoad(true, {}); }
    double getLength() const override { return _lengthMs; }

    Ref<ISoundChannel> play(std::optional<double> startTimeMs, std::optional<int> loops) override {
        const Ref channel = channels.emplace_back(make<FakeChannel>());
        channel->startTimeMs = startTimeMs.value_or(0);
        channel->loops = loops.value_or(0);
        const Value playingMs = std::max(channel->loops, 1) * _lengthMs - channel->startTimeMs;
        core::TimeUtils::setTimeout(bound(channel, &FakeChannel::stop), playingMs.asInt());
        return channel;
    }

    std::vector<Ref<FakeChannel>> channels;

private:
    double _lengthMs;
};

} // namespace duzeva::sound
