#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class GameHintsOverlay;
class StationVO;
class StationView;

/// Points an arrow at the train or chest that the player might tap next.
class IGameHintsService : public virtual Object {
public:
    /// Null before `init`.
    virtual Ref<GameHintsOverlay> overlay() const = 0;

    /// Creates the overlay and starts to listen. Called once in a game.
    virtual void init() = 0;

    /// Chooses the hint again.
    virtual void refreshHints() = 0;

    /// Takes the arrow away, and forgets what it pointed at.
    virtual void reset() = 0;

    /// Follows a newly shown station. Both may be null.
    virtual void setStationView(StationView* stationView, StationVO* station) = 0;
};

} // namespace duzeva::game
