/*
 * Records finished steps by number, so that a reader can ask about one step or take the count as
 * progress.
 */
#pragma once

#include "runtime/Object.h"

#include <algorithm>
#include <vector>

namespace duzeva::game {

/// Which steps of a game's start-up have finished. The loading screen shows it.
class InitSequenceContext final : public virtual Object {
public:
    static constexpr int CREATE_CONNECTION = 0;
    static constexpr int LOAD_INIT_DATA = 1;
    static constexpr int DEFINITION_DATABASE = 2;
    static constexpr int STATIC_DATA = 3;
    static constexpr int LOCALIZATION = 4;
    static constexpr int CONTENT_RESOURCES = 5;
    static constexpr int UI_FACTORY = 6;
    static constexpr int INIT_MODELS = 7;
    static constexpr int SOUNDS = 8;
    static constexpr int PURCHASE_SERVICE = 9;
    // The steps are numbered from 0 to 9, so a new step takes 10 and raises this to 11.
    static constexpr int STEPS_COUNT = 10;

    // Steps may finish in any order, but call this once for each: repeats are kept, so 0, 1, 1
    // counts as three.
    void setComplete(int step) { _completed.push_back(step); }
    bool isComplete(int step) const { return std::ranges::find(_completed, step) != _completed.end(); }
    int getCompleteCount() const { return static_cast<int>(_completed.size()); }

private:
    std::vector<int> _completed;
};

} // namespace duzeva::game
