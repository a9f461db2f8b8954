#pragma once

#include <string>
#include <string_view>

/// Text search as the game's search bars do it.
namespace duzeva::core::StringUtils {

bool containsString(std::string_view target, std::string_view search, bool ignoreCase = true);

/// Lower-cases by the same rules in every language.
std::string toLocaleLowerCase(std::string_view string);

} // namespace duzeva::core::StringUtils
