/*
 * Decodes draw queues into sprite nodes. Each render function opens an `OpenQueue` at an offset,
 * which fixes where the queue ends, then reads fields in exactly the order in which the records
 * store them, because every read moves the position on. Drawing appends to the container, so the
 * child count at that moment gives a sprite's index. Pool entries and actors keep that index to
 * move the sprite later, so it holds only while the children before it stay in place.
 */
#include "game/definitions/scenery/DrawQueue.h"

#include "core/data/BytesReader.h"
#include "game/core/StationViewConfig.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/ThemeAtlas.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

#include <array>
#include <fmt/format.h>

namespace duzeva::game {

using NumberUtils::randomNumber;
using zentile::GNode;

namespace {

/// A sprite record, with the position of its centre.
struct Sprite {
    int picture = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The fields stand in the order of the data, because `readGroupHeader` fills them by position.
struct GroupHeader {
    int count = 0;
    double width = 0;
    double height = 0;
};

/// Reads one queue, and draws its sprites into a container.
class OpenQueue : public core::BytesReader {
public:
    OpenQueue(ThemeAtlas* atlas, GNode* container, int queueOffset)
        : BytesReader(bytesOf(atlas), core::Endian::Big), _atlas(atlas), _container(container) {
        // A negative offset wraps to a huge position instead of one before the data.
        const auto start = static_cast<std::uint32_t>(queueOffset);
        setPosition(start);
        // The length counts its own four bytes. With an offset of 100 and a length of 44 the end
        // is 144: the word takes 100 to 103, and two sprite records of 20 bytes each fill the
        // rest.
        _end = start + readUnsignedInt();
    }

    // Callers ask this between records, so a record that begins before the end is read whole even
    // if it crosses it.
    bool hasMore() const { return position() < _end; }

    Sprite readSprite() {
        // Braces evaluate their reads from left to right, which keeps them in step with the data;
        // arguments in parentheses would carry no such promise. A record with left 10, top 20,
        // width 40 and height 30 gets its centre at (30, 35).
        Sprite sprite{readInt(), readFloat(), readFloat(), readFloat(), readFloat()};
        sprite.x += sprite.width / 2;
        sprite.y += sprite.height / 2;
        return sprite;
    }

    GroupHeader readGroupHeader() { return {readInt(), readFloat(), readFloat()}; }

    /// Returns the sprite's child index.
    int draw(const Sprite& sprite, double shiftX = 0, double shiftY = 0, double rotation = 0) const {
        const auto& pictures = _atlas->structureTextureAtlas();
        // An atlas without pictures and an index without a texture both end in the exception
        // below.
        const auto texture = pictures ? pictures->getTextureByIndex(sprite.picture) : nullptr;
        if (!texture) {
            throw Exception(fmt::format("The atlas {} has no picture {}", _atlas->themeAtlasId, sprite.picture));
        }
        // The shift reaches the node but not `sprite`, so a caller that stores the position must
        // add the shift itself.
        DrawQueue::createSprite(texture, _container, sprite.x + shiftX, sprite.y + shiftY, sprite.width, sprite.height,
                                rotation);
        // The new node is the last child: after seven others it has index 7.
        return _container->childCount() - 1;
    }

    // Draws the parts at their positions from the group's origin and hands the same positions
    // back, so that a later update can add the group's own place. The count alone ends the loop,
    // without a look at the queue's end; zero gives an empty list.
    std::vector<RenderData> drawGroup(int count) {
        std::vector<RenderData> parts;
        for (int index = 0; index < count; ++index) {
            const Sprite sprite = readSprite();
            parts.push_back({draw(sprite), sprite.x, sprite.y, sprite.width, sprite.height});
        }
        return parts;
    }

private:
    // Static, because it runs while the base class is being constructed, before `_atlas` is set.
    static host::ByteView bytesOf(const Ref<ThemeAtlas>& atlas) {
        if (!atlas->drawQueues) {
            throw Exception("The atlas " + atlas->themeAtlasId + " has no draw queues");
        }
        return atlas->drawQueues->bytes;
    }

    Ref<ThemeAtlas> _atlas;
    Ref<GNode> _container;
    std::uint32_t _end = 0;
};

// Gives the constructors of all actor types one signature, so that they fit in one table.
template <class Actor>
Ref<IActor> makeActor(ThemeDefinitionPlaneActor* definition, int childIndex, int width, int height) {
    return make<Actor>(definition, childIndex, width, height);
}

} // namespace

void DrawQueue::createSprite(zentile::GTexture* texture, GNode* container, double x, double y, double width,
                             double height, double rotation) {
    const auto sprite = GNode::createWithGSpriteComponent();
    sprite->texture = texture;
    // The scale below runs along the texture's own axes, which a quarter turn exchanges. A rotated
    // texture of 50 by 20, to be drawn 40 wide and 100 high, is scaled to 100 by 40, a factor of 2
    // each way, and the turn then stands it upright.
    if (texture->rotate) {
        std::swap(width, height);
        rotation -= std::numbers::pi / 2;
    }
    const auto& node = sprite->node();
    node->setPosition(x, y);
    node->setRotation(rotation);
    node->setScale(width / texture->width(), height / texture->height());
    container->addChild(node);
}

Ref<IActor> DrawQueue::instantiateActor(ThemeDefinitionPlaneActor* actorDef, int childIndex, int width, int height) {
    // `ShipActor` only supplies the type of the function pointer here, which is the same for every
    // maker.
    static constexpr std::pair<const char*, decltype(&makeActor<ShipActor>)> MAKERS[] = {
        {AIRPLANE, makeActor<AirplaneActor>}, {BALLOON, makeActor<BalloonActor>},
        {CABLECAR, makeActor<CablecarActor>}, {CURIOSITY, makeActor<CuriosityActor>},
        {ICEBERG, makeActor<IceBergActor>},   {ROCKET, makeActor<RocketActor>},
        {SHIP, makeActor<ShipActor>},
    };
    for (const auto& [type, maker] : MAKERS) {
        // Compares the text, case included. A missing `type` attribute was read as empty text and
        // so reaches the throw.
        if (actorDef->type == type) {
            return maker(actorDef, childIndex, width, height);
        }
    }
    throw Exception("Unknown actor type: " + actorDef->type);
}

void DrawQueue::renderDrawQueue(ThemeAtlas* atlas, GNode* container, int queueOffset, double offsetX) {
    OpenQueue queue(atlas, container, queueOffset);
    while (queue.hasMore()) {
        queue.draw(queue.readSprite(), offsetX);
    }
}

void DrawQueue::renderDrawQueueStars(ThemeAtlas* atlas, GNode* container, int queueOffset) {
    constexpr int TRIES = static_cast<int>(StationViewConfig::WORLD_WIDTH * 0.4);
    // The least roll of a thousand that gives each kind of star.
    constexpr int COMMON = 451;
    constexpr int UNCOMMON = 931;
    constexpr int RARE = 981;
    constexpr int SKY_HEIGHT = 1500;

    OpenQueue queue(atlas, container, queueOffset);
    // Skipped, but it must be read for the records to start at the right byte.
    queue.readInt();
    // The records are read once and drawn many times. Their order is what the index in the loop
    // relies on.
    const std::array<Sprite, 3> stars{queue.readSprite(), queue.readSprite(), queue.readSprite()};
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        // Of a thousand rolls, 450 give no star, 480 the commonest, 50 the middle kind and 20 the
        // rarest.
        const int roll = randomNumber(1, 1000);
        if (roll < COMMON) {
            continue;
        }
        const double shiftX = randomNumber(0, StationViewConfig::WORLD_WIDTH);
        // The power crowds the stars towards the horizon.
        const double shiftY = roundHalfUp(std::pow(randomNumber(0, 200000), 0.6) - SKY_HEIGHT);
        // The comparisons add up to the index: 700 gives 0, 950 gives 1 and 990 gives 2. The
        // height shift is -1500 for a random 0, -500 for 100000 and 16 for 200000, so half the
        // stars share the lowest third.
        queue.draw(stars[(roll >= UNCOMMON) + (roll >= RARE)], shiftX, shiftY);
    }
}

void DrawQueue::renderDrawQueueWithConstrain(ThemeAtlas* atlas, GNode* container, double offsetX, double widthConstrain,
                                             int queueOffset) {
    OpenQueue queue(atlas, container, queueOffset);
    double filled = 0;
    // The width is tested only before a group, so the last one may overshoot: groups of 60 against
    // a limit of 100 give two groups, 120 wide. A limit of zero or less draws nothing.
    while (queue.hasMore() && !(filled >= widthConstrain)) {
        filled += queue.readFloat();
        queue.readFloat();
        // The queue's end also stops a group whose count is larger than the records left.
        for (int left = queue.readInt(); left > 0 && queue.hasMore(); --left) {
            queue.draw(queue.readSprite(), offsetX);
        }
    }
}

void DrawQueue::renderDrawQueueMovable(ThemeAtlas* atlas, GNode* container, std::vector<MovableData>& pool,
                                       double speed, int offsetX, int offsetY, int minDist, int maxDist, int wrapWidth,
                                       int queueOffset, int countConstrain) {
    OpenQueue queue(atlas, container, queueOffset);
    double leftEdge = offsetX;
    for (int left = std::max(countConstrain, 1); left > 0 && queue.hasMore(); --left) {
        // Designated initialisers run in the order written, so the reads match the item: picture,
        // width, height.
        Sprite sprite{.picture = queue.readInt(), .width = queue.readFloat(), .height = queue.readFloat()};
        // `leftEdge` is the item's left side and `offsetY` the line it stands on, while a sprite
        // is placed by its centre.
        sprite.x = leftEdge + sprite.width / 2;
        sprite.y = offsetY - sprite.height / 2;
        pool.push_back({.x = sprite.x,
                        .y = sprite.y,
                        .wrapWidth = wrapWidth,
                        .speed = speed,
                        .width = sprite.width,
                        .height = sprite.height,
                        .childIndex = queue.draw(sprite)});
        // From a left edge of 100, an item 50.7 wide and a gap of 20 put the next one at 170.
        leftEdge += std::trunc(sprite.width) + randomNumber(minDist, maxDist);
    }
}

void DrawQueue::renderDrawQueueActor(ThemeAtlas* atlas, GNode* container, ThemeDefinitionPlaneActor* actorDef,
                                     std::vector<Ref<IActor>>& pool, int queueOffset) {
    OpenQueue queue(atlas, container, queueOffset);
    while (queue.hasMore()) {
        const GroupHeader group = queue.readGroupHeader();
        // Must come before the group is drawn: the child count is then the index that its first
        // sprite will get.
        const auto actor =
            instantiateActor(actorDef, container->childCount(), floorToInt(group.width), floorToInt(group.height));
        pool.push_back(actor);
        actor->setRenderDataPool(queue.drawGroup(group.count));
    }
}

void DrawQueue::renderDrawQueueShips(ThemeAtlas* atlas, GNode* container, std::vector<MovableData>& pool, double speed,
                                     double change, int offsetX, int offsetY, int minDist, int maxDist,
                                     int queueOffset) {
    OpenQueue queue(atlas, container, queueOffset);
    double leftEdge = offsetX;
    while (queue.hasMore()) {
        const GroupHeader group = queue.readGroupHeader();
        // `.childIndex` is evaluated before `.parts` draws the group, so it names the first part.
        // `wrapWidth` stays 0, since `updateShipPosition` is handed its wrap.
        pool.push_back({.x = leftEdge,
                        .y = static_cast<double>(offsetY),
                        .speed = speed,
                        .change = change,
                        .width = group.width,
                        .height = group.height,
                        .childIndex = container->childCount(),
                        .parts = queue.drawGroup(group.count)});
        leftEdge += std::trunc(group.width + randomNumber(minDist, maxDist));
    }
}

void DrawQueue::renderDrawQueueClouds(ThemeAtlas* atlas, GNode* container, std::vector<MovableData>& pool, double speed,
                                      int altitude, int wrapWidth, int queueOffset) {
    OpenQueue queue(atlas, container, queueOffset);
    while (queue.hasMore()) {
        const Sprite sprite = queue.readSprite();
        // Follows the record directly, and must be read before the next one can be.
        const double rotation = NumberUtils::degreeToRadians(queue.readFloat());
        // The altitude goes into both the stored and the drawn position, so the first update
        // causes no jump: a centre at 200 with an altitude of -50 is 150 in both.
        pool.push_back({.x = sprite.x,
                        .y = sprite.y + altitude,
                        .wrapWidth = wrapWidth,
                        .speed = speed,
                        .width = sprite.width,
                        .height = sprite.height,
                        .childIndex = queue.draw(sprite, 0, altitude, rotation),
                        .rotation = rotation});
    }
}

} // namespace duzeva::game
