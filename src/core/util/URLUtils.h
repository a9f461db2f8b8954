#pragma once

#include <map>
#include <optional>
#include <string>

/// Reads the query of a web address.
namespace duzeva::core::URLUtils {

std::map<std::string, std::string> getQueryStringMap(const std::string& url);

/// Values are decoded, keys are not. A value ends at a second "=", and a later key replaces an equal earlier one.
std::map<std::string, std::string> parseQueryMap(const std::optional<std::string>& query);

} // namespace duzeva::core::URLUtils
