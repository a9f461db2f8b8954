#pragma once

#include <string>
#include <utility>
#include <vector>

namespace duzeva::core::GetUrlUtil {

/// Opens the address in the platform's web browser, outside the game.
void getUrl(const std::string& url);

/// "key=value" pairs joined by "&", in the order given, with keys and values percent-encoded.
std::string createUrlParamString(const std::vector<std::pair<std::string, std::string>>& params);

} // namespace duzeva::core::GetUrlUtil
