#pragma once

#include <algorithm>
#include <deque>

namespace duzeva::core {

/// Remembers the last `maxSize` values that it was given.
template <class T>
class Buffer {
public:
    explicit Buffer(std::size_t maxSize) : _maxSize(maxSize) {}

    void push(T value) {
        _values.push_back(std::move(value));
        if (_values.size() > _maxSize) {
            _values.pop_front();
        }
    }

    bool contains(const T& value) const { return std::find(_values.begin(), _values.end(), value) != _values.end(); }

private:
    std::size_t _maxSize;
    std::deque<T> _values;
};

} // namespace duzeva::core
