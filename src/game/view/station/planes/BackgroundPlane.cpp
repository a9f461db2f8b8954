/*
 * Builds the backdrop from draw queues in the theme atlas, choosing them by day part and weather,
 * and keeps it fitted to the camera. `draw` stacks three layers (sky, static foreground, dynamic
 * foreground) and, on star-fall nights, creates the objects that animate sprites in the top one.
 * `onFrame` drives those objects, `setPosition` stretches the sky over the visible part, and
 * `weatherUpdated` throws the layers away and draws again. The star classes read their sprite
 * records straight from the queue bytes, so their offsets must match that layout.
 */
#include "game/view/station/planes/BackgroundPlane.h"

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
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

#include <cmath>
#include <numbers>

namespace duzeva::game {

using NumberUtils::randomNumber;
using zentile::GNode;

namespace {

constexpr double WORLD_WIDTH = StationViewConfig::WORLD_WIDTH;
// Falling stars start this far in from either end of the world.
constexpr double STAR_MARGIN = 1200;
// One integer and four floats of 4 bytes each, as `readRecord` takes them.
constexpr int SPRITE_RECORD_BYTES = 20;

// One sprite as stored in a queue: the index of its picture in the atlas, then its place and the
// size it is shown at.
struct SpriteRecord {
    int picture;
    double x;
    double y;
    double width;
    double height;
};

// Queue numbers are big-endian, and positions count from the start of the atlas's whole queue
// data. Throws when the atlas has none.
core::BytesReader queueReader(const ThemeAtlas& atlas, std::size_t position) {
    if (!atlas.drawQueues) {
        throw Exception("The atlas " + atlas.themeAtlasId + " has no draw queues");
    }
    core::BytesReader reader(atlas.drawQueues->bytes, core::Endian::Big);
    reader.setPosition(position);
    return reader;
}

SpriteRecord readRecord(core::BytesReader& reader) {
    // Values in braces are evaluated from left to right, so the reads follow the stored order. As
    // arguments in parentheses their order would not be guaranteed.
    return {reader.readInt(), reader.readFloat(), reader.readFloat(), reader.readFloat(), reader.readFloat()};
}

// Never returns null: an atlas without pictures, or an index it does not know, throws.
Ref<zentile::GTexture> textureOf(const ThemeAtlas& atlas, int picture) {
    const auto& pictures = atlas.structureTextureAtlas();
    const auto texture = pictures ? pictures->getTextureByIndex(picture) : nullptr;
    if (!texture) {
        throw Exception("The atlas " + atlas.themeAtlasId + " has no picture " + std::to_string(picture));
    }
    return texture;
}

Ref<GNode> spriteOf(const zentile::GTexture& texture, double width, double height) {
    const auto sprite = GNode::createWithGSpriteComponent();
    sprite->texture = const_cast<zentile::GTexture*>(&texture);
    BackgroundPlane::sizeSprite(sprite->node(), texture, width, height);
    if (texture.rotate) {
        // A picture stored on its side is turned back by a quarter turn.
        sprite->node()->setRotation(-std::numbers::pi / 2);
    }
    return sprite->node();
}

} // namespace

void BackgroundPlane::sizeSprite(GNode* node, const zentile::GTexture& texture, double width, double height) {
    if (texture.rotate) {
        // Scale works along the picture's own axes, before the node is turned. To show 30 by 60
        // from a picture stored on its side as 60 by 30, the swap gives 60 / 60 and 30 / 30, a
        // scale of 1 both ways.
        std::swap(width, height);
    }
    node->setScale(width / texture.width(), height / texture.height());
}

// Stars

void BackgroundPlaneStar::setup(double offsetX, double offsetY, double width, double height, int x, int y,
                                bool sourceTextureRotated) {
    // Falling to the right, or after a toss as steeply to the left.
    constexpr double LEFTWARDS = 105;
    _tweenTime = 0;
    _alpha = 0;
    // In scene units per millisecond: at 0.7 a star covers 700 units in a second.
    _speed = randomNumber(7, 10) / 10.0;
    double angle = randomNumber(20, 55);
    if (host::random().next() > 0.5) {
        // The range of 20 to 55 degrees becomes 125 to 160, its mirror image about the vertical.
        // The sine stays positive, so the star still moves down the screen.
        angle += LEFTWARDS;
    }
    _rotation = NumberUtils::degreeToRadians(angle);
    _offsetX = offsetX;
    _offsetY = offsetY;
    _width = width;
    _height = height;
    _x = x;
    _y = y;
    _sourceTextureRotated = sourceTextureRotated;
    // In milliseconds, and counted from the start of the fade-in, since `move` runs it down in
    // every moving state.
    _lifeTime = randomNumber(800, 1800);
    _state = FADE_IN;
}

void BackgroundPlaneStar::move(double milliseconds) {
    _x += _speed * milliseconds * std::cos(_rotation);
    _y += _speed * milliseconds * std::sin(_rotation);
    _lifeTime -= milliseconds;
}

// Makes at most one change of state per call and returns the state after it, so the caller learns
// of the end in the same call that finishes the fade. The flight itself leaves alpha as the
// fade-in left it.
int BackgroundPlaneStar::update(double milliseconds) {
    switch (_state) {
    case FADE_IN:
        move(milliseconds);
        _tweenTime += milliseconds;
        _alpha = _tweenTime / FADE_IN_DURATION;
        if (_tweenTime >= FADE_IN_DURATION) {
            _tweenTime = 0;
            _state = FLIGHT;
        }
        break;
    case FLIGHT:
        move(milliseconds);
        // A life already used up during the fade-in ends the flight at its first update.
        if (_lifeTime < 0) {
            _state = FADE_OUT;
        }
        break;
    case FADE_OUT:
        move(milliseconds);
        _tweenTime += milliseconds;
        _alpha = 1 - _tweenTime / FADE_OUT_DURATION;
        if (_tweenTime >= FADE_OUT_DURATION) {
            _tweenTime = 0;
            _state = FINISHED;
        }
        break;
    default:
        break;
    }
    return _state;
}

BackgroundPlaneFallingStars::BackgroundPlaneFallingStars(GNode* container, ThemeAtlas* themeAtlas, int drawQueueOffset)
    : _container(container),
      _themeAtlas(themeAtlas),
      _drawQueueOffset(drawQueueOffset),
      _leftBoundary(STAR_MARGIN),
      _rightBoundary(WORLD_WIDTH - STAR_MARGIN) {
    auto reader = queueReader(*_themeAtlas, static_cast<std::uint32_t>(drawQueueOffset));
    _totalTypes = reader.readInt();
    // The records start after the 4-byte count of star types. Type 2 then lies 40 bytes further
    // on.
    _starsOffset = static_cast<unsigned>(drawQueueOffset) + 4;
    // Both vectors get their full size before the first `setup`, which writes to `_nodes` by index
    // and works that index out from the star's address in the pool.
    _starsPool.resize(TOTAL_STARS);
    _nodes.resize(TOTAL_STARS);
    for (auto& star : _starsPool) {
        setup(star);
    }
}

// Starts a star afresh with a random type, place and path. `star` must be an element of
// `_starsPool`, because its distance from the first element picks its node.
void BackgroundPlaneFallingStars::setup(BackgroundPlaneStar& star) {
    const auto index = static_cast<std::size_t>(&star - _starsPool.data());
    const int type = randomNumber(0, _totalTypes - 1);
    auto reader = queueReader(*_themeAtlas, _starsOffset + SPRITE_RECORD_BYTES * static_cast<unsigned>(type));
    const SpriteRecord record = readRecord(reader);
    const auto texture = textureOf(*_themeAtlas, record.picture);
    // A new type may have another picture and size, so the old node is replaced rather than
    // reused. On the first pass there is none yet.
    if (const auto& old = _nodes[index]) {
        _container->removeChild(old);
        old->dispose();
    }
    _nodes[index] = spriteOf(*texture, record.width, record.height);
    _container->addChild(_nodes[index]);
    star.setup(record.x, record.y, record.width, record.height, randomNumber(_leftBoundary, _rightBoundary),
               randomNumber(_topBoundary, _bottomBoundary), texture->rotate);
}

void BackgroundPlaneFallingStars::update(double milliseconds) {
    for (std::size_t index = 0; index < _starsPool.size(); ++index) {
        auto& star = _starsPool[index];
        const int state = star.update(milliseconds);
        if (state == BackgroundPlaneStar::FINISHED) {
            setup(star);
            continue;
        }
        const auto& node = _nodes[index];
        node->setPosition(star.getGlobalX(), star.getGlobalY());
        node->setAlpha(star.alpha());
        // This overwrites the quarter turn given by `spriteOf`, so a picture stored on its side
        // needs it taken off again here.
        node->setRotation(star.rotation() - (star.sourceTextureRotated() ? std::numbers::pi / 2 : 0));
    }
}

// Unlike the falling stars' queue, which opens with a count of types, this one opens with a length
// in bytes. Each record becomes one sprite that stays in place.
BackgroundPlaneNorthStars::BackgroundPlaneNorthStars(GNode* container, ThemeAtlas* themeAtlas, int drawQueueOffset)
    : _container(container), _themeAtlas(themeAtlas), _drawQueueOffset(drawQueueOffset) {
    _firstQuadId = _container->childCount();
    auto reader = queueReader(*_themeAtlas, static_cast<std::uint32_t>(drawQueueOffset));
    const std::size_t end = reader.position() + 4 + reader.readUnsignedInt();
    while (reader.position() < end) {
        const SpriteRecord record = readRecord(reader);
        const auto sprite = spriteOf(*textureOf(*_themeAtlas, record.picture), record.width, record.height);
        // The record gives the top left corner, while the node is placed by its centre: x 100 with
        // width 40 becomes 120.
        sprite->setPosition(record.x + record.width / 2, record.y + record.height / 2);
        _container->addChild(sprite);
        ++_createdCount;
    }
}

void BackgroundPlaneNorthStars::update(double milliseconds) {
    _totalTime += milliseconds / 1000;
    // Alpha rises from 0 to 1 and falls back about every 3.14 seconds, being full at about 1.57.
    const double alpha = std::abs(std::sin(_totalTime));
    const int last = std::min(_firstQuadId + std::min(_createdCount, PULSING_STARS), _container->childCount());
    for (int index = _firstQuadId; index < last; ++index) {
        _container->getChildAt(index)->setAlpha(alpha);
    }
}

// The plane

void BackgroundPlane::draw() {
    // On a redraw the plane's own container is still there, and only the layers inside it are
    // built anew.
    if (!_container) {
        Plane::draw();
    }
    _containerSky = make<GNode>();
    _containerStaticForeground = make<GNode>();
    _containerDynamicForeground = make<GNode>();
    // The order of adding is the order of drawing: the sky lies behind, the moving things in
    // front.
    _container->addChild(_containerSky);
    _container->addChild(_containerStaticForeground);
    _container->addChild(_containerDynamicForeground);

    const std::string dayPart = dayPartId();
    const bool rain = weatherId() == WeatherType::RAIN;
    const auto& plane = *_planeDefinition;
    constexpr int NONE = ThemeDefinitionPlane::NO_QUEUE;
    int sky = plane.drawQueueSkyRainOffset;
    int sun = plane.drawQueueSunOffset;
    int starField = NONE;
    int starFall = NONE;
    int northStars = NONE;
    // The three nights build on one another: all have the star field, the two star-fall nights add
    // falling stars, and the last adds the north stars too. Night is tested before rain, so rain
    // changes nothing here.
    if (dayPart == DayPart::NIGHT || dayPart == DayPart::NIGHT_STAR_FALL ||
        dayPart == DayPart::NIGHT_START_FALL_XMASS) {
        sky = plane.drawQueueSkyNightOffset;
        sun = plane.drawQueueSunNightOffset;
        starField = plane.drawQueueStarsOffset;
        if (dayPart != DayPart::NIGHT) {
            starFall = plane.drawQueueNightStarFallOffset;
        }
        if (dayPart == DayPart::NIGHT_START_FALL_XMASS) {
            northStars = plane.drawQueueNorthStarOffset;
        }
    } else if (rain) {
        // Any other day part is drawn as the day, rather than reading every table from the start of the queues.
        sky = plane.drawQueueSkyOffset;
        sun = NONE;
    }

    DrawQueue::renderDrawQueue(_themeAtlas, _containerSky, sky);
    // Everything below needs the atlas's pictures; without them only the sky queue is rendered.
    if (!_themeAtlas->structureTextureAtlas()) {
        return;
    }
    if (starField != NONE) {
        DrawQueue::renderDrawQueueStars(_themeAtlas, _containerStaticForeground, starField);
    }
    // Falling stars take the place of the sun queue, so a star-fall night does not draw it even
    // though its offset was set above.
    if (starFall != NONE) {
        if (!_fallingStars) {
            _fallingStars = make<BackgroundPlaneFallingStars>(_containerDynamicForeground, _themeAtlas, starFall);
        }
        if (northStars != NONE && !_northStar) {
            _northStar = make<BackgroundPlaneNorthStars>(_containerDynamicForeground, _themeAtlas, northStars);
        }
    } else if (sun != NONE) {
        DrawQueue::renderDrawQueue(_themeAtlas, _containerDynamicForeground, sun);
    }
}

void BackgroundPlane::weatherUpdated() {
    for (auto* node : {&_containerSky, &_containerStaticForeground, &_containerDynamicForeground}) {
        if (*node) {
            std::exchange(*node, nullptr)->dispose();
        }
    }
    // These objects point to nodes in the layer just disposed of. Were they kept, `draw` would see
    // them as present and would not create new ones for the new layer.
    _fallingStars = nullptr;
    _northStar = nullptr;
    draw();
}

void BackgroundPlane::onFrame(double delta) {
    if (_fallingStars) {
        _fallingStars->update(delta);
    }
    if (_northStar) {
        _northStar->update(delta);
    }
}

void BackgroundPlane::setPosition(double cameraX, double cameraY, double planeScale, bool discrete) {
    Plane::setPosition(cameraX, cameraY, planeScale, discrete);
    if (_containerSky) {
        // The sky reaches from the top of the screen down to the horizon, with a little to spare.
        const double height = roundHalfUp(StationViewConfig::STAGE_HEIGHT / planeScale + _container->y() + 10);
        // The middle of the visible width: a stage 1280 wide at scale 2 shows 640 units, so the
        // sky stands 320 right of the left edge.
        _containerSky->setX(StationViewConfig::STAGE_WIDTH / planeScale * 0.5 + camEdgeLeft);
        const double width = camEdgeRight - camEdgeLeft + 4;
        // The size depends on the zoom, so the sprites are fitted again at every change of
        // position.
        for (int index = 0; index < _containerSky->childCount(); ++index) {
            const auto child = _containerSky->getChildAt(index);
            if (const auto sprite = child->getComponent<zentile::GSprite>(); sprite && sprite->texture) {
                sizeSprite(child, *sprite->texture, width, height);
            }
            // Placed by its centre, a sky 500 high sits at -250 and spans -500 to 0, its lower
            // edge on the layer's zero line.
            child->setY(-height * 0.5);
        }
    }
    if (_fallingStars) {
        // This matters only to stars set up from now on; those already falling keep their path.
        _fallingStars->setTopBoundary(-camEdgeTop);
    }
}

} // namespace duzeva::game
