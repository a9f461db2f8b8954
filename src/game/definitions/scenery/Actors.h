#pragma once

#include "game/definitions/scenery/MovableData.h"
#include "runtime/Object.h"

namespace duzeva::game {

struct ThemeDefinitionPlaneActor;

/// A group of sprites that moves about a theme's plane by rules of its own.
class IActor : public virtual Object {
public:
    virtual void setRenderDataPool(std::vector<RenderData> sprites) = 0;
    /// Moves the actor, and its sprites among the children of `container`.
    virtual void update(zentile::GNode* container, double seconds) = 0;
};

/// What all actors share: a definition, a position, and sprites that follow it.
class ActorBase : public IActor {
public:
    ActorBase(ThemeDefinitionPlaneActor* definition, int childIndex, int width, int height);

    void setRenderDataPool(std::vector<RenderData> sprites) override { _renderData = std::move(sprites); }
    /// That of its first sprite.
    int childIndex() const { return _childIndex; }
    int width() const { return _width; }
    int height() const { return _height; }

protected:
    void placeSprites(zentile::GNode* container) const;
    /// Counts down the pause between two runs, and tells whether this frame is part of it.
    bool waits(double seconds);
    void startPause();
    double randomY() const;
    /// A moment of a run, so that the actors of a plane do not all set out together.
    double randomTime() const;

    Ref<ThemeDefinitionPlaneActor> _actorDefinition;
    std::vector<RenderData> _renderData;
    double _x = 0;
    double _y = 0;
    /// Seconds into the current run.
    double _totalTime = 0;

private:
    int _childIndex;
    int _width;
    int _height;
    double _delay = 0;
};

/// Crosses the plane, waits, and crosses it again at another height.
class ShipActor : public ActorBase {
public:
    using ActorBase::ActorBase;

    void update(zentile::GNode* container, double seconds) override;

protected:
    void onConstructed() override;
};

/// Flies as a ship sails.
class AirplaneActor final : public ShipActor {
public:
    using ShipActor::ShipActor;
};

/// A rover, which drives its path over and over without a pause.
class CuriosityActor final : public ActorBase {
public:
    using ActorBase::ActorBase;

    void update(zentile::GNode* container, double seconds) override;

private:
    void onConstructed() override;
};

/// Bobs up and down on the spot.
class BalloonActor final : public ActorBase {
public:
    using ActorBase::ActorBase;

    void update(zentile::GNode* container, double seconds) override;
};

/// Sprites that each drift left and come back in from the right.
class IceBergActor final : public ActorBase {
public:
    using ActorBase::ActorBase;

    void update(zentile::GNode* container, double seconds) override;
};

/// Goes up and down by turns, with a pause after each leg. It is first seen somewhere along either.
class ShuttleActor : public ActorBase {
public:
    using ActorBase::ActorBase;

    void update(zentile::GNode* container, double seconds) override;

protected:
    /// Takes the position in which it waits for the current leg.
    virtual void setUpLeg() = 0;
    /// Takes the position that it has `_totalTime` into the current leg.
    virtual void travel() = 0;

    bool _isGoingDown = false;

private:
    void onConstructed() override;
};

/// Runs along a straight cable, from the start up to the end and back.
class CablecarActor final : public ShuttleActor {
public:
    using ShuttleActor::ShuttleActor;

private:
    void setUpLeg() override;
    void travel() override;
};

/// Lands and takes off, each time in another place.
class RocketActor final : public ShuttleActor {
public:
    using ShuttleActor::ShuttleActor;

private:
    void setUpLeg() override;
    void travel() override;
};

} // namespace duzeva::game
