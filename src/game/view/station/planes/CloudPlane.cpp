/*
 * Draws a theme's clouds and the bird flocks that cross the sky, and moves both at each frame. The
 * plane fills one cloud container that clouds and birds share; a change of weather throws that
 * container away and draws again. A flock advances its own point along the world and up and down
 * in waves, then hands that point to its birds, which drift after it and choose their wing picture
 * from how far they moved. Flocks read their animation from the atlas when they are built, so
 * `onFrame` only moves nodes and switches frames.
 */
#include "game/view/station/planes/CloudPlane.h"

#include "core/data/BytesReader.h"
#include "game/core/DayPart.h"
#include "game/core/StationViewConfig.h"
#include "game/core/WeatherType.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/ThemeAtlas.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "host/Random.h"
#include "runtime/Number.h"
#include "zentile2d/animation/GFrameAnimation.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

using NumberUtils::randomNumber;
using zentile::GNode;

namespace {

// A flock's waves head for heights between these two.
constexpr int HIGHEST_WAVE = -500;
constexpr int LOWEST_WAVE = -100;
// Each update pulls a bird this share of the way to its flock's point.
constexpr double FLOCK_PULL = 0.008;
// How hard a bird changes its speed at random, in units a second squared.
constexpr double WANDER = 400;
constexpr double MAX_FRAME_SECONDS = 1;

} // namespace

// Birds

CloudPlaneFlockBird::CloudPlaneFlockBird(GNode* sprite)
    : _sprite(sprite), _look(sprite->getComponent<zentile::GSprite>()) {}

// Puts the bird 150 to 200 units before the given point on both axes, so it starts off the flock's
// point and is drawn in by later updates. The random first frame keeps the birds from flapping in
// step.
void CloudPlaneFlockBird::init(double posX, double posY, int totalFrames) {
    _speedX = 0;
    _speedY = 0;
    _totalFrames = totalFrames;
    _frame = randomNumber(0, totalFrames - 1);
    x = randomNumber(-200, -150) + posX;
    y = randomNumber(-200, -150) + posY;
    _lastX = x;
    _lastY = y;
}

void CloudPlaneFlockBird::update(double dt, double flockX, double flockY) {
    constexpr double MAX_SPEED_Y = MAX_SPEED * 0.6;
    _speedX += (host::random().next() - 0.5) * WANDER * dt;
    _speedY += (host::random().next() - 0.5) * WANDER * dt;
    // The limit keeps the direction and cuts only the size: 35 units a second along, and 35 * 0.6
    // = 21 up or down.
    if (std::abs(_speedX) > MAX_SPEED) {
        _speedX = std::copysign(MAX_SPEED, _speedX);
    }
    if (std::abs(_speedY) > MAX_SPEED_Y) {
        _speedY = std::copysign(MAX_SPEED_Y, _speedY);
    }
    // A bird at rest 100 units from the flock's point closes 100 * 0.008 = 0.8 units in one
    // update. The pull does not depend on `dt`, while the bird's own speed does.
    x = flockX * FLOCK_PULL + (x + _speedX * dt) * (1 - FLOCK_PULL);
    y = flockY * FLOCK_PULL + (y + _speedY * dt) * (1 - FLOCK_PULL);
    // Flying along flaps the wings about seven times as much as climbing.
    _frame += std::abs(((x - _lastX) * 20 + (y - _lastY) * 3) * dt);
    // Kept only after `_frame` has used the old values, as the flapping is measured from the move
    // just made, pull included.
    _lastX = x;
    _lastY = y;
}

int CloudPlaneFlockBird::frame() const {
    const int rounded = roundToInt(_frame);
    return _totalFrames == 0 ? rounded : rounded % _totalFrames;
}

// Flocks

CloudPlaneFlock::CloudPlaneFlock(GNode* container, ThemeAtlas* themeAtlas, ThemeDefinitionPlaneFlock* flockDefinition,
                                 int endX)
    : _flockDefinition(flockDefinition), _container(container), _themeAtlas(themeAtlas), _endX(endX) {
    const auto& definition = *_flockDefinition;
    _altitude = randomNumber(definition.altitudeMin, definition.altitudeMax);
    _flightTime = randomNumber(definition.flightTimeMin, definition.flightTimeMax);
    _endY = getNewEndY();
    _waveTimeNow = 0;
    _waveTime = randomNumber(3, 4);
    // The flight begins at a random moment of its course, so flocks made together are spread over
    // the world instead of leaving the left edge as one.
    _flightTimeNow = host::random().next() * _flightTime;
    _posX = linearTween(_flightTimeNow, 0, _endX, _flightTime);
    _posY = _altitude;

    if (!_themeAtlas->drawQueues) {
        throw Exception("The atlas " + _themeAtlas->themeAtlasId + " has no draw queues");
    }
    core::BytesReader reader(_themeAtlas->drawQueues->bytes, core::Endian::Big);
    // The animation data is a count followed by one record per frame: a picture number, two
    // offsets and two more floats.
    reader.setPosition(static_cast<std::uint32_t>(definition.animDataOffset));
    _totalAnimations = reader.readInt();
    std::vector<Ref<zentile::GTexture>> frames;
    const auto& pictures = _themeAtlas->structureTextureAtlas();
    for (int frame = 0; frame < _totalAnimations; ++frame) {
        const int picture = reader.readInt();
        const double offsetX = reader.readFloat();
        const double offsetY = reader.readFloat();
        // The last two floats are not used, but must be read to bring the reader to the next
        // record.
        reader.readFloat();
        reader.readFloat();
        const auto texture = pictures ? pictures->getTextureByIndex(picture) : nullptr;
        if (!texture) {
            throw Exception("The atlas " + _themeAtlas->themeAtlasId + " has no picture " + std::to_string(picture));
        }
        frames.push_back(texture);
        // Grows in step with `frames`, so one frame number finds both the picture and its offset
        // in `update`.
        _textureOffsets.push_back({offsetX, offsetY});
    }

    const int birdCount = randomNumber(definition.birdMin, definition.birdMax);
    for (int index = 0; index < birdCount; ++index) {
        const auto sprite = GNode::createWithGSpriteComponent();
        if (!frames.empty()) {
            sprite->texture = frames.front();
            const auto animation = make<zentile::GFrameAnimation>();
            animation->setFrameTextures(frames);
            animation->gotoFrame(0);
            // The animation is kept stopped because `update` picks the frame from the bird's
            // movement, not from time.
            animation->stop();
            sprite->frameAnimation = animation;
        }
        _container->addChild(sprite->node());
        const auto bird = make<CloudPlaneFlockBird>(sprite->node());
        bird->init(_posX, _posY, _totalAnimations);
        _birds.push_back(bird);
    }
}

int CloudPlaneFlock::getNewEndY() {
    return randomNumber(LOWEST_WAVE, HIGHEST_WAVE);
}

// Divides by `duration`, which must therefore not be 0. A wave from -200 to -400 that lasts 4
// seconds gives -200 + -200 * 1 / 4 = -250 after 1 second.
int CloudPlaneFlock::linearTween(double time, double begin, double change, double duration) {
    return toInt(begin + change * time / duration);
}

void CloudPlaneFlock::update(double milliseconds) {
    // A long pause must not throw the flock across the world.
    const double dt = std::clamp(milliseconds / 1000, 0.0, MAX_FRAME_SECONDS);
    _flightTimeNow += dt;
    if (_flightTimeNow > _flightTime) {
        resetFlock();
    } else {
        _posX = linearTween(_flightTimeNow, 0, _endX, _flightTime);
        _waveTimeNow += dt;
        if (_waveTimeNow > _waveTime) {
            // The next wave starts at the height where this one ended, so the flock does not jump.
            _altitude = _endY;
            _endY = getNewEndY();
            _waveTimeNow = 0;
        }
        _posY = linearTween(_waveTimeNow, _altitude, _endY - _altitude, _waveTime);
    }
    for (const auto& bird : _birds) {
        bird->update(dt, _posX, _posY);
        const int frame = bird->frame();
        // Keeps the index inside `_textureOffsets`. With an animation of no frames the birds still
        // move, but their sprites are not placed.
        if (frame < 0 || frame >= _totalAnimations) {
            continue;
        }
        const auto& offset = _textureOffsets[static_cast<std::size_t>(frame)];
        bird->sprite()->setPosition(offset.x + bird->x, offset.y + bird->y);
        if (const zentile::GSprite* const look = bird->look().get(); look && look->frameAnimation) {
            look->frameAnimation->gotoFrame(frame);
            look->frameAnimation->stop();
        }
    }
}

// Starts a new crossing with the same birds and flight time. The wave under way is left alone:
// `_waveTimeNow` and `_endY` stay, and the next `update` works out `_posY` from them again.
void CloudPlaneFlock::resetFlock() {
    _flightTimeNow = 0;
    _posX = 0;
    _posY = _altitude;
    for (const auto& bird : _birds) {
        bird->init(0, _altitude, _totalAnimations);
    }
}

// The plane

void CloudPlane::draw() {
    // The container outlives a redraw, so the plane keeps its parent and position when the weather
    // changes.
    if (!_container) {
        Plane::draw();
    }
    _cloudContainer = make<GNode>();
    _container->addChild(_cloudContainer);
    // Old flocks and pool entries belong to the previous cloud container, so they go before the
    // new one is filled.
    _flocks.clear();
    _cloudPool.clear();
    renderClouds();
    // During a train ride `Plane` reports a sunny day, so birds fly then whatever the station's
    // weather is.
    if (dayPartId() == DayPart::DAY && weatherId() != WeatherType::RAIN) {
        renderFlocks();
    }
}

void CloudPlane::renderClouds() {
    for (const auto& movable : _planeDefinition->movables) {
        DrawQueue::renderDrawQueueClouds(_themeAtlas, _cloudContainer, _cloudPool, movable->speed, movable->altitude,
                                         movable->wrapWidth, movable->drawQueueActorsOffset);
    }
}

void CloudPlane::renderFlocks() {
    for (const auto& flock : _planeDefinition->flocks) {
        // Each copy draws its own random height, flight time and bird count, so flocks of one
        // definition differ.
        for (int count = 0; count < flock->flockCount; ++count) {
            _flocks.push_back(
                make<CloudPlaneFlock>(_cloudContainer, _themeAtlas, flock, StationViewConfig::WORLD_WIDTH));
        }
    }
}

void CloudPlane::weatherUpdated() {
    if (_cloudContainer) {
        // `draw` does not remove the old cloud container, so it is disposed of here first;
        // otherwise the old clouds would stay beneath the new ones.
        std::exchange(_cloudContainer, nullptr)->dispose();
    }
    draw();
}

void CloudPlane::onFrame(double delta) {
    for (auto& cloud : _cloudPool) {
        cloud.updateCloud(_cloudContainer, delta);
    }
    for (const auto& flock : _flocks) {
        flock->update(delta);
    }
}

} // namespace duzeva::game
