#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The encodings in which bytes travel inside URLs and forms.
namespace duzeva::encoding {

/// Writes every byte but the letters, the digits and "-_.~" as "%" and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view bytes);

/// A "%" without two hexadecimal digits after it stays as it is, and so does a "+".
std::string percentDecode(std::string_view text);

/// "name=value" pairs joined by "&", with names and values percent-encoded.
std::string queryString(const std::vector<std::pair<std::string, std::string>>& pairs);

/// The standard alphabet, padded with "=".
std::string base64Encode(std::string_view bytes);

} // namespace duzeva::encoding
