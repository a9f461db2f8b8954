#pragma once

#include "game/definitions/data/IStaticDataDatabase.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// A place on a picture, in fractions of its width and height.
struct AnimationLocationCollectionPos {
    double x = 0;
    double y = 0;
    double scale = 0;
};

/// Where and how often a star sparkles on one picture of the gem store.
class AnimationLocationCollection final : public virtual Object {
public:
    explicit AnimationLocationCollection(const Value& json);

    const std::string& imageId() const { return _imageId; }

    /// The seconds to wait before the next star.
    double getRandomDelay() const;

    /// A random place; the first and the last come up half as often as the others. Nothing when there are none.
    std::optional<AnimationLocationCollectionPos> getLocation() const;

private:
    std::string _imageId;
    double _delayMin = 0;
    double _delayMax = 0;
    std::vector<AnimationLocationCollectionPos> _locations;
};

/// Finds the star animation of a picture.
class IAnimationLocationStructure : public virtual Object {
public:
    /// Null for a picture that has none.
    virtual Ref<AnimationLocationCollection>
    getCollectionByImageId(const std::optional<std::string>& imageId) const = 0;
};

/// The star animations of the gem store's pictures. A file that is not an array throws.
class AnimationLocationStructure final : public IAnimationLocationStructure, public IStaticObject {
public:
    AnimationLocationStructure(std::string id, std::string_view text);

    const std::string& id() const override { return _id; }

    Ref<AnimationLocationCollection> getCollectionByImageId(const std::optional<std::string>& imageId) const override;

private:
    std::string _id;
    std::map<std::string, Ref<AnimationLocationCollection>> _collections;
};

} // namespace duzeva::game
