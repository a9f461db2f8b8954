#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class SNode;

/// Sets one property of one child of an animated node. It has no state, so all instances of a structure share it.
class ITimeline : public virtual Object {
public:
    virtual int childIndex() const = 0;
    virtual void setFrame(SNode& container, double frame, int duration) const = 0;
};

/// Interpolates linearly between keys. Before the first key and after the last, the first key holds.
class KeyedTimeline : public ITimeline {
public:
    int childIndex() const override { return _childIndex; }

protected:
    /// Two neighbouring keys, and how far a frame is from the one to the other.
    struct Span {
        std::size_t previous;
        std::size_t next;
        double progress;
    };

    /// Throws when there is no key, or there are too few values.
    KeyedTimeline(int childIndex, std::vector<int> frames, std::vector<double> values, std::size_t valuesPerKey);

    Span spanAt(double frame) const;
    double valueOf(std::size_t key, std::size_t component = 0) const {
        return _values[key * _valuesPerKey + component];
    }
    double interpolate(const Span& span, std::size_t component = 0) const;

private:
    int _childIndex;
    std::vector<int> _frames;
    std::vector<double> _values;
    std::size_t _valuesPerKey;
};

/// Fades a node.
class AlphaTimeline final : public KeyedTimeline {
public:
    AlphaTimeline(int childIndex, std::vector<int> frames, std::vector<double> values)
        : KeyedTimeline(childIndex, std::move(frames), std::move(values), 1) {}

    void setFrame(SNode& container, double frame, int duration) const override;
};

/// Turns a node from key to key the shorter way round.
class RotationTimeline final : public KeyedTimeline {
public:
    RotationTimeline(int childIndex, std::vector<int> frames, std::vector<double> degrees)
        : KeyedTimeline(childIndex, std::move(frames), std::move(degrees), 1) {}

    void setFrame(SNode& container, double frame, int duration) const override;
};

/// Scales a node. Each key has two values, for x and y.
class ScaleTimeline final : public KeyedTimeline {
public:
    ScaleTimeline(int childIndex, std::vector<int> frames, std::vector<double> values)
        : KeyedTimeline(childIndex, std::move(frames), std::move(values), 2) {}

    void setFrame(SNode& container, double frame, int duration) const override;
};

/// Moves a node. Each key has two values, x and y.
class TranslationTimeline final : public KeyedTimeline {
public:
    TranslationTimeline(int childIndex, std::vector<int> frames, std::vector<double> values)
        : KeyedTimeline(childIndex, std::move(frames), std::move(values), 2) {}

    void setFrame(SNode& container, double frame, int duration) const override;
};

/// Turns a node at a constant speed, by `angle` degrees in the length of its animation.
class SimpleRotationTimeline final : public ITimeline {
public:
    /// Clockwise. Every other direction is the opposite.
    static constexpr int CW = 0;

    SimpleRotationTimeline(int childIndex, int direction, double angle)
        : _childIndex(childIndex), _direction(direction), _angle(angle) {}

    int childIndex() const override { return _childIndex; }
    void setFrame(SNode& container, double frame, int duration) const override;

private:
    int _childIndex;
    int _direction;
    double _angle;
};

/// Shows and hides a node. A switch shows on the frame after its key.
class VisibilityTimeline final : public ITimeline {
public:
    /// Throws when there is no key, or there are too few values.
    VisibilityTimeline(int childIndex, std::vector<int> frames, std::vector<bool> values);

    int childIndex() const override { return _childIndex; }
    void setFrame(SNode& container, double frame, int duration) const override;

private:
    int _childIndex;
    std::vector<int> _frames;
    std::vector<bool> _values;
};

} // namespace duzeva::game
