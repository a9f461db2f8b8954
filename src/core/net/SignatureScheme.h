#pragma once

/// The constants of the request signature. The client and the server must agree on them.
namespace duzeva::core::SignatureScheme {

/// How many characters from the start of the data are signed.
inline constexpr int HEAD_LENGTH = 96;
/// How many characters from the end of the data are signed.
inline constexpr int TAIL_LENGTH = 64;
/// Where the walk over the token and the signed characters starts.
inline constexpr int INITIAL_POSITION = 17;

} // namespace duzeva::core::SignatureScheme
