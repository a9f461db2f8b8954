#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::game {

/// The groups that the server has put the player in, by the name of the test.
class ABTest final : public virtual Object {
public:
    /// Takes in a map from test to group. Null changes nothing.
    void initialize(const Value& data);

    bool checkABState(const std::string& name, const std::string& group) const;
    bool isVideoRewardOfType(const std::string& type) const;

private:
    std::map<std::string, std::optional<std::string>> _groups;
};

} // namespace duzeva::game
