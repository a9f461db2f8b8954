/*
 * Works out where a node lies in its structure by combining its own position, rotation and scale
 * with its parent's stored world values. The getters and `localToWorld` read only that stored
 * result, so a changed node keeps its old place until its transform is updated again, parents
 * before children.
 */
#include "game/definitions/structure/SNode.h"

#include "game/core/util/NumberUtils.h"

namespace duzeva::game {

void SNode::addChild(SNode* child) {
    // The parent owns the child, which points back only weakly, so the two do not keep each other
    // alive.
    child->_parent = this;
    _children.emplace_back(child);
}

const Ref<SNode>& SNode::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        throw RangeException("The node has no child " + std::to_string(index));
    }
    return _children[index];
}

void SNode::updateWorldTransform(bool ignoreChildren) {
    static constexpr World IDENTITY{.a = 1, .d = 1, .signX = 1, .signY = 1, .visible = true, .alpha = 1};

    const double radians = NumberUtils::degreeToRadians(rotation);
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // Scales first, then rotates: with 90 degrees and a `scaleX` of 2, the point (1, 0) lands on
    // (0, 2).
    const double localA = cosine * scaleX;
    const double localB = -sine * scaleY;
    const double localC = sine * scaleX;
    const double localD = cosine * scaleY;

    const World& parent = _parent ? _parent->_world : IDENTITY;
    // The signs are carried apart because the square roots in the scale getters lose them. Two
    // mirrored levels cancel out.
    _world = {
        .a = parent.a * localA + parent.b * localC,
        .b = parent.a * localB + parent.b * localD,
        .c = parent.c * localA + parent.d * localC,
        .d = parent.c * localB + parent.d * localD,
        .x = parent.x + parent.a * x + parent.b * y,
        .y = parent.y + parent.c * x + parent.d * y,
        .signX = scaleX < 0 ? -parent.signX : parent.signX,
        .signY = scaleY < 0 ? -parent.signY : parent.signY,
        .visible = parent.visible && visible,
        .alpha = parent.alpha * alpha,
    };
    if (!ignoreChildren) {
        updateWorldTransformChildren();
    }
}

void SNode::updateWorldTransformChildren() {
    for (const auto& child : _children) {
        child->updateWorldTransform(false);
    }
}

double SNode::worldRotationXRad() const {
    return std::atan2(_world.c, _world.a * _world.signX);
}

double SNode::worldScaleX() const {
    return std::sqrt(_world.a * _world.a + _world.b * _world.b) * _world.signX;
}

double SNode::worldScaleY() const {
    return std::sqrt(_world.c * _world.c + _world.d * _world.d) * _world.signY;
}

zentile::GPoint SNode::localToWorld(double localX, double localY) const {
    return {_world.x + _world.a * localX + _world.b * localY, _world.y + _world.c * localX + _world.d * localY};
}

} // namespace duzeva::game
