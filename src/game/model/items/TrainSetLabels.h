#pragma once

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// The train sets that a locomotive or a wagon belongs to, as "Name (+10%)" labels without repeats.
class TrainSetLabels {
public:
    void add(const std::string& setName, int bonusPct);
    const std::vector<std::string>& labels() const { return _labels; }
    /// None outside the list.
    std::optional<std::string> at(int index) const;

    /// "Name (+10%)".
    static std::string labelOf(const std::string& setName, int bonusPct);

private:
    std::vector<std::string> _labels;
};

} // namespace duzeva::game
