#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

class Definition;

/// The daily mini-game as the server last described it.
class MiniGameData final : public virtual Object {
public:
    MiniGameData(int level, int day, int runtime, int rewardAmount, Ref<Definition> reward)
        : level(level), day(day), _runtime(runtime), _rewardAmount(rewardAmount), _reward(std::move(reward)) {}

    /// In seconds of server time: the reward can be claimed after it.
    int runtime() const { return _runtime; }
    int rewardAmount() const { return _rewardAmount; }
    /// The material, or null when the server named none that the table knows.
    const Ref<Definition>& reward() const { return _reward; }

    /// Carried for the server; the client reads neither.
    int level;
    int day;

private:
    int _runtime;
    int _rewardAmount;
    Ref<Definition> _reward;
};

/// The server sent new mini-game data.
class MiniGameModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CHANGE = "MiniGameModelEvent.CHANGE";

    using DispatcherEvent::DispatcherEvent;
};

/// Whether the daily mini-game's reward can be claimed, and whether a video may reset its wait.
class IMiniGameModel : public virtual Object {
public:
    /// Null before the server answers, and after a claim.
    virtual Ref<MiniGameData> miniGameData() const = 0;
    /// Starts the look at the main interface's offer.
    virtual void initialize() = 0;
    /// The first video since the counter was reset.
    virtual bool canPlayVideoAdFromGemsScreen() const = 0;
    /// The second video, to a player who has not sent a local train for a while.
    virtual bool canPlayVideoAdFromMainUI() const = 0;
    /// The main interface offers no more resets in this game.
    virtual void markCanceledOrPlayedFromMainUI() = 0;
    virtual bool canPlay() const = 0;
    /// Until the reward may be claimed; 0 or below once it may.
    virtual int getTimeLeftSc() const = 0;
    virtual void updateData(MiniGameData* data) = 0;
    virtual void clearData() = 0;
};

} // namespace duzeva::game
