#pragma once

#include <string>
#include <vector>

namespace duzeva::game {

/// The controls that a controller maps but that some of its views may lack, by id. A class attaches it to its
/// description with `extension`; the check of the built packages passes them over, and the controller tests them for
/// null before use.
struct OptionalControls {
    std::vector<std::string> ids;
};

} // namespace duzeva::game
