#pragma once

#include "game/model/video/IVideoRewardService.h"

#include <map>
#include <string>

namespace duzeva::game {

class VideoRewardDefinition;

/// The counter of one placement.
class VideoRewardVO final : public Object {
public:
    explicit VideoRewardVO(std::string type) : _type(std::move(type)) {}

    /// A play on this client, at that server time.
    void setSeen(double timeMs);
    void resetTo(int count, double timeMs);

    const std::string& type() const { return _type; }
    int currentCount() const { return _currentCount; }
    /// 0 without a definition.
    int maxCount() const;
    /// In milliseconds of server time; 0 for none.
    double nextResetTime() const { return _nextResetTime; }
    const Ref<VideoRewardDefinition>& def() const { return _def; }
    void setDef(Ref<VideoRewardDefinition> def) { _def = std::move(def); }

private:
    std::string _type;
    int _currentCount = 0;
    double _nextResetTime = 0;
    double _lastSeenTime = 0;
    Ref<VideoRewardDefinition> _def;
};

/// The client's copy of the server's video counters, one for each placement that the server named.
class VideoRewardsModel final : public Object {
public:
    /// Null leaves the model empty.
    void initialize(const Value& data);
    /// From {placement: {"current_count", "next_reset_time" in seconds}}. Placements not named keep their state.
    void updateModels(const Value& dataObject);

    VideoRewardPlayCount getPlayCountFor(const std::string& type) const;
    /// The gems of a placement that pays gems; empty otherwise.
    Ref<IMaterialsCollection> getMaterialRewardFor(const std::string& type) const;
    /// Starts every exhausted daily counter whose reset time has come; true when one was.
    bool updateResetTimes(double currentTimeMs);
    bool isAvailableFor(const std::string& type) const;
    bool isSupportedFor(const std::string& type) const;
    double getNextResetTimeFor(const std::string& type) const;
    void setVideoRewardPlayed(const std::string& type, double currentTimeMs);

private:
    const VideoRewardVO* find(const std::string& type) const;

    std::map<std::string, Ref<VideoRewardVO>> _models;
};

} // namespace duzeva::game
