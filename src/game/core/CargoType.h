#pragma once

#include <string>

/// What a train carries and a destination accepts. A namespace, so that the train model can add its own helpers.
namespace duzeva::game::CargoType {

inline constexpr const char* CARGO = "cargo";
/// Passengers and mail.
inline constexpr const char* PEOPLE = "people";

/// Returns the text if it names a cargo type, and throws if it does not.
std::string getFromString(const std::string& text);

} // namespace duzeva::game::CargoType
