/*
 * Accepts only a text exactly equal to one of the three `WagonType` constants, case included.
 */
#include "game/definitions/WagonType.h"

#include "runtime/Exception.h"

namespace duzeva::game {

std::string WagonType::getFromString(const std::string& text) {
    if (text != CARGO && text != PASSENGER_AND_MAIL && text != XP) {
        throw Exception("WagonType.getFromString: " + text);
    }
    return text;
}

} // namespace duzeva::game
