/*
 * Moves the animated scenery of a station. For each elapsed step an actor's `update` advances its
 * time, works out its position from the theme definition and passes it to the container through
 * `placeSprites`. Ships and shuttles also rest for a random delay between trips. Ships,
 * curiosities and shuttles start at a random moment of their path.
 */
#include "game/definitions/scenery/Actors.h"

#include "game/core/util/Equation.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeDefinition.h"

namespace duzeva::game {

using NumberUtils::randomNumber;

namespace {

// The sign gives the direction: from 300 to 100 is -200.
double distance(double from, double to) {
    return to - from;
}

} // namespace

ActorBase::ActorBase(ThemeDefinitionPlaneActor* definition, int childIndex, int width, int height)
    : _actorDefinition(definition), _childIndex(childIndex), _width(width), _height(height) {}

void ActorBase::placeSprites(zentile::GNode* container) const {
    for (const RenderData& sprite : _renderData) {
        // A sprite's own x and y are offsets from the actor's position, so the parts of an actor
        // move together.
        StationViewRendererHelper::setPosition(container, sprite.childIndex, _x + sprite.x, _y + sprite.y);
    }
}

bool ActorBase::waits(double seconds) {
    if (_delay <= 0) {
        return false;
    }
    // The step that uses up the delay still counts as waiting, and its surplus is dropped. With
    // 0.5 left and a step of 0.6, movement begins at the next update.
    _delay -= seconds;
    return true;
}

void ActorBase::startPause() {
    _delay = randomNumber(_actorDefinition->minDelay, _actorDefinition->maxDelay);
    _totalTime = 0;
}

double ActorBase::randomY() const {
    return randomNumber(_actorDefinition->minY, _actorDefinition->maxY);
}

double ActorBase::randomTime() const {
    return randomNumber(0, _actorDefinition->duration);
}

void ShipActor::onConstructed() {
    _y = randomY();
    _totalTime = randomTime();
}

void ShipActor::update(zentile::GNode* container, double seconds) {
    if (waits(seconds)) {
        return;
    }
    const auto& path = *_actorDefinition;
    // It goes on for its own length, so that all of it leaves the path.
    const double length = distance(path.startX, path.endX);
    // From 0 to 500 with a width of 80 the change is 580, and from 500 to 0 it is -580.
    const double change = length > 0 ? length + width() : length - width();
    _totalTime += seconds;
    _x = Equation::linear(_totalTime, path.startX, change, path.duration);
    if (_totalTime >= path.duration) {
        // The new height is chosen at the end of the trip, when the ship has left the path, so the
        // jump does not show on the way.
        _y = randomY();
        startPause();
    }
    placeSprites(container);
}

void CuriosityActor::onConstructed() {
    _y = randomY();
    _totalTime = randomTime();
}

void CuriosityActor::update(zentile::GNode* container, double seconds) {
    const auto& path = *_actorDefinition;
    _totalTime += seconds;
    if (_totalTime >= path.duration) {
        // Subtracting the duration keeps the surplus time: 10.3 of 10 seconds goes on at 0.3.
        // There is no pause between rounds.
        _totalTime -= path.duration;
        _y = randomY();
    }
    _x = Equation::linear(_totalTime, path.startX, path.change, path.duration);
    placeSprites(container);
}

void BalloonActor::update(zentile::GNode* container, double seconds) {
    const auto& path = *_actorDefinition;
    _totalTime += seconds;
    _x = path.posX;
    // The absolute sine swings between 0 and 1, which moves the balloon between `posY` and `posY`
    // + `change`. One swing there and back takes pi / `speed` seconds, about 6.28 for a speed of
    // 0.5.
    _y = Equation::easeInOutQuad(std::abs(std::sin(_totalTime * path.speed)), path.posY, path.change, 1);
    placeSprites(container);
}

void IceBergActor::update(zentile::GNode* container, double seconds) {
    const auto& path = *_actorDefinition;
    for (RenderData& sprite : _renderData) {
        // Here the sprites' own offsets change, so that each one wraps separately. A sprite 50
        // wide at -52 with a wrap width of 800 goes to 748, which keeps its overshoot of 2.
        sprite.x -= path.speed * seconds;
        if (sprite.x + sprite.width < 0) {
            sprite.x += path.wrapWidth;
        }
    }
    _y = path.posY;
    placeSprites(container);
}

void ShuttleActor::onConstructed() {
    _isGoingDown = host::random().next() > 0.5;
    setUpLeg();
    _totalTime = randomTime();
}

void ShuttleActor::update(zentile::GNode* container, double seconds) {
    if (waits(seconds)) {
        return;
    }
    _totalTime += seconds;
    travel();
    if (_totalTime >= _actorDefinition->duration) {
        startPause();
        // The direction must turn before `setUpLeg`, which reads it to prepare the next leg.
        _isGoingDown = !_isGoingDown;
        setUpLeg();
    }
    placeSprites(container);
}

void CablecarActor::setUpLeg() {
    const auto& path = *_actorDefinition;
    _x = _isGoingDown ? path.endX : path.startX;
    _y = _isGoingDown ? path.endY : path.startY;
}

void CablecarActor::travel() {
    const auto& path = *_actorDefinition;
    const auto along = [&](double from, double to) {
        if (_isGoingDown) {
            // The swap affects only the lambda's copies. Going down from 300 to 100 in 10 seconds,
            // the car is at 250 after 2.5.
            std::swap(from, to);
        }
        return Equation::linear(_totalTime, from, distance(from, to), path.duration);
    };
    _x = along(path.startX, path.endX);
    _y = along(path.startY, path.endY);
}

void RocketActor::setUpLeg() {
    const auto& path = *_actorDefinition;
    _x = randomNumber(path.minX, path.maxX);
    _y = _isGoingDown ? path.endY : path.startY;
}

void RocketActor::travel() {
    const auto& path = *_actorDefinition;
    // The rocket slows towards the end of its way down and gathers speed on its way up. At half
    // time it has covered three quarters of the distance down, but only one quarter of it up.
    if (_isGoingDown) {
        _y = Equation::easeOutQuad(_totalTime, path.startY, distance(path.startY, path.endY), path.duration);
    } else {
        _y = Equation::easeInQuad(_totalTime, path.endY, distance(path.endY, path.startY), path.duration);
    }
}

} // namespace duzeva::game
