#pragma once

#include "host/Random.h"

#include <deque>
#include <initializer_list>

namespace duzeva::host {

/// Gives the numbers that a test queued, and a seeded sequence once they run out.
class ScriptedRandom : public SeededRandom {
public:
    using SeededRandom::SeededRandom;

    void queue(std::initializer_list<double> numbers) { _queued.insert(_queued.end(), numbers); }

    double next() override {
        if (_queued.empty()) {
            return SeededRandom::next();
        }
        const double number = _queued.front();
        _queued.pop_front();
        return number;
    }

private:
    std::deque<double> _queued;
};

} // namespace duzeva::host
