/*
 * Reads an array of per-picture animation settings and files each under its image id. A caller
 * finds a picture's collection first, then draws a delay and a place from it; each draw takes a
 * fresh number from the shared `host::random()` and keeps no state in the collection.
 */
#include "game/definitions/data/AnimationLocationStructure.h"

#include "core/util/ReflectUtil.h"
#include "host/Random.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

#include <utility>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

AnimationLocationCollection::AnimationLocationCollection(const Value& json) {
    _imageId = ReflectUtil::getTextField(json, "image_id");
    _delayMin = ReflectUtil::getFloatField(json, "delay-min");
    _delayMax = ReflectUtil::getFloatField(json, "delay-max");
    const Value locations = ReflectUtil::getArrayField(json, "locations");
    for (const Value& location : locations.items()) {
        _locations.push_back({.x = ReflectUtil::getFloatField(location, "x"),
                              .y = ReflectUtil::getFloatField(location, "y"),
                              .scale = ReflectUtil::getFloatField(location, "scale")});
    }
}

double AnimationLocationCollection::getRandomDelay() const {
    // Scales one random number to the configured range: with limits 2 and 5, a draw of 0.5 gives 2
    // + 3 * 0.5 = 3.5.
    return _delayMin + (_delayMax - _delayMin) * host::random().next();
}

std::optional<AnimationLocationCollectionPos> AnimationLocationCollection::getLocation() const {
    // This must come before the index is worked out, because `size() - 1` on an empty vector wraps
    // round to a huge unsigned number.
    if (_locations.empty()) {
        return std::nullopt;
    }
    // With four places the draw is scaled by 3, so 0.4 becomes 1.2 and picks index 1.
    const int index = roundToInt(host::random().next() * static_cast<double>(_locations.size() - 1));
    return _locations.at(static_cast<std::size_t>(index));
}

AnimationLocationStructure::AnimationLocationStructure(std::string id, std::string_view text) : _id(std::move(id)) {
    const Value collections = parseJson(text);
    if (!collections.isList()) {
        throw Exception("The animation locations are not an array.");
    }
    for (const Value& json : collections.items()) {
        const auto collection = make<AnimationLocationCollection>(json);
        // A later entry for the same image id replaces the earlier one.
        _collections[collection->imageId()] = collection;
    }
}

Ref<AnimationLocationCollection>
AnimationLocationStructure::getCollectionByImageId(const std::optional<std::string>& imageId) const {
    const auto found = imageId ? _collections.find(*imageId) : _collections.end();
    return found == _collections.end() ? nullptr : found->second;
}

} // namespace duzeva::game
