/*
 * Lets a text through unchanged only if it equals one of the two cargo types, case included.
 */
#include "game/core/CargoType.h"

#include "runtime/Exception.h"

namespace duzeva::game::CargoType {

std::string getFromString(const std::string& text) {
    if (text != CARGO && text != PEOPLE) {
        throw Exception("CargoType.getFromString: " + text);
    }
    return text;
}

} // namespace duzeva::game::CargoType
