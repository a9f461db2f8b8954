#pragma once

#include <string>
#include <string_view>

namespace duzeva::core {

/// Signs the requests of one login. A signature has one character for each of the token's, picked from the token and
/// from both ends of the data by a walk that depends on the message id.
class SignatureGenerator {
public:
    explicit SignatureGenerator(std::string_view token);

    /// The signature as Base64 text. `messageId` is never negative.
    std::string generateSignature(std::string_view data, int messageId) const;

private:
    /// The token in UTF-16 units, which are what the server counts.
    std::u16string _sequence;
};

} // namespace duzeva::core
