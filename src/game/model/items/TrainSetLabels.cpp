#include "game/model/items/TrainSetLabels.h"

#include <algorithm>

namespace duzeva::game {

std::string TrainSetLabels::labelOf(const std::string& setName, int bonusPct) {
    return setName + " (+" + std::to_string(bonusPct) + "%)";
}

void TrainSetLabels::add(const std::string& setName, int bonusPct) {
    std::string label = labelOf(setName, bonusPct);
    // The whole label is compared, not the name alone: "Express" with 10 and again with 10 gives
    // one label, but with 10 and then 15 it gives two, in the order added.
    if (std::ranges::find(_labels, label) == _labels.end()) {
        _labels.push_back(std::move(label));
    }
}

std::optional<std::string> TrainSetLabels::at(int index) const {
    if (index < 0 || index >= static_cast<int>(_labels.size())) {
        return std::nullopt;
    }
    return _labels[index];
}

} // namespace duzeva::game
