/*
 * Computes what a timeline sets on its child node at a given, possibly fractional, frame. The
 * keyed kinds find the surrounding keys with spanAt and blend their values, while the simple
 * rotation needs just the frame and the duration, and visibility steps without blending.
 * Constructors check the key and value counts once, so that setFrame can index without checks.
 */
#include "game/definitions/structure/Timelines.h"

#include "game/definitions/structure/SNode.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace {

/// The index of the key that equals `frame`, or else of the first greater one, or else the number of keys.
int keyIndexAt(const std::vector<int>& keys, double frame) {
    // Binary search, so the keys must ascend. With keys 0, 10, 20 and frame 12, it looks at 10,
    // then at 20, and returns 2.
    int low = 0;
    int high = static_cast<int>(keys.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (frame > keys[middle]) {
            low = middle + 1;
        } else if (frame < keys[middle]) {
            high = middle - 1;
        } else {
            return middle;
        }
    }
    return low;
}

void requireValues(std::size_t keys, std::size_t valuesPerKey, std::size_t values) {
    // Without keys, spanAt would still point to key 0 and valueOf would read past the end. Surplus
    // values are accepted.
    if (keys == 0) {
        throw Exception("A timeline has no keys");
    }
    if (values < keys * valuesPerKey) {
        throw Exception(fmt::format("A timeline of {} keys has only {} values", keys, values));
    }
}

} // namespace

KeyedTimeline::KeyedTimeline(int childIndex, std::vector<int> frames, std::vector<double> values,
                             std::size_t valuesPerKey)
    : _childIndex(childIndex), _frames(std::move(frames)), _values(std::move(values)), _valuesPerKey(valuesPerKey) {
    requireValues(_frames.size(), _valuesPerKey, _values.size());
}

KeyedTimeline::Span KeyedTimeline::spanAt(double frame) const {
    const std::size_t next = keyIndexAt(_frames, frame);
    if (next == 0 || next == _frames.size()) {
        // Both ends are the same key, so interpolate gives its value whatever the progress.
        return {0, 0, 1};
    }
    const int length = _frames[next] - _frames[next - 1];
    // Keys 10 and 20 at frame 12 give 0.2. Equal neighbours, such as keys 10, 10, 20 at frame 10,
    // would divide zero by zero; progress 1 takes the later one.
    return {next - 1, next, length == 0 ? 1 : (frame - _frames[next - 1]) / length};
}

double KeyedTimeline::interpolate(const Span& span, std::size_t component) const {
    const double from = valueOf(span.previous, component);
    return from + span.progress * (valueOf(span.next, component) - from);
}

void AlphaTimeline::setFrame(SNode& container, double frame, int) const {
    container.getChildAt(childIndex())->alpha = interpolate(spanAt(frame));
}

void RotationTimeline::setFrame(SNode& container, double frame, int) const {
    const Span span = spanAt(frame);
    double turn = valueOf(span.next) - valueOf(span.previous);
    // From 170 to -170 the difference is -340, which becomes 20, so halfway the node stands at
    // 180. The sum isn't wrapped back and ends at 190, the same direction as -170.
    if (turn < -180) {
        turn += 360;
    }
    if (turn > 180) {
        turn -= 360;
    }
    container.getChildAt(childIndex())->rotation = valueOf(span.previous) + span.progress * turn;
}

void ScaleTimeline::setFrame(SNode& container, double frame, int) const {
    const Span span = spanAt(frame);
    SNode& target = *container.getChildAt(childIndex());
    target.scaleX = interpolate(span, 0);
    target.scaleY = interpolate(span, 1);
}

void TranslationTimeline::setFrame(SNode& container, double frame, int) const {
    const Span span = spanAt(frame);
    SNode& target = *container.getChildAt(childIndex());
    target.x = interpolate(span, 0);
    target.y = interpolate(span, 1);
}

void SimpleRotationTimeline::setFrame(SNode& container, double frame, int duration) const {
    // Frame 15 of 60 with an angle of 360 gives 90 degrees.
    const double degrees = frame / duration * _angle;
    container.getChildAt(_childIndex)->rotation = _direction == CW ? degrees : -degrees;
}

VisibilityTimeline::VisibilityTimeline(int childIndex, std::vector<int> frames, std::vector<bool> values)
    : _childIndex(childIndex), _frames(std::move(frames)), _values(std::move(values)) {
    requireValues(_frames.size(), 1, _values.size());
}

void VisibilityTimeline::setFrame(SNode& container, double frame, int) const {
    std::size_t passed = 0;
    // The strict comparison keeps the old value on the key's own frame: with keys 0 and 10, frame
    // 10 uses the first value and 10.5 the second. Before the first key, its value holds.
    for (std::size_t key = 0; key < _frames.size() && _frames[key] < frame; ++key) {
        passed = key;
    }
    container.getChildAt(_childIndex)->visible = _values[passed];
}

} // namespace duzeva::game
