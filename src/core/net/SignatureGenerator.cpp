#include "core/net/SignatureGenerator.h"

#include <algorithm>

#include "core/net/SignatureScheme.h"
#include "runtime/Encoding.h"
#include "runtime/Text.h"

namespace duzeva::core {

SignatureGenerator::SignatureGenerator(std::string_view token) : _sequence(text::toUtf16(token)) {}

std::string SignatureGenerator::generateSignature(std::string_view data, int messageId) const {
    const std::u16string units = text::toUtf16(data);
    const std::size_t tailLength = std::min<std::size_t>(SignatureScheme::TAIL_LENGTH, units.size());
    const std::u16string source =
        _sequence + units.substr(0, SignatureScheme::HEAD_LENGTH) + units.substr(units.size() - tailLength);

    std::string picked;
    std::size_t position = SignatureScheme::INITIAL_POSITION;
    for (const char16_t step : _sequence) {
        position = (static_cast<std::size_t>(messageId) + position + step) % source.size();
        text::appendCodePoint(picked, source[position]);
    }
    return encoding::base64Encode(picked);
}

} // namespace duzeva::core
