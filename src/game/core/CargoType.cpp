#include "game/core/CargoType.h"

#include <stdexcept>

namespace duzeva::game::CargoType {

std::string getFromString(const std::string& text) {
    if (text != CARGO && text != PEOPLE) {
        throw std::runtime_error("CargoType.getFromString: " + text);
    }
    return text;
}

} // namespace duzeva::game::CargoType
