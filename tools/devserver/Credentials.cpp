/*
 * Turns random bytes, digests, signatures and password hashes into lowercase hex text. A password
 * hash carries its own salt in front, so checking a password hashes it again with that salt and
 * compares the two texts. No state is kept between calls, and a failing random source, scrypt or
 * HMAC throws.
 */
#include "devserver/Credentials.h"

#include "runtime/Exception.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <span>

namespace duzeva::devserver::credentials {

namespace {

constexpr std::size_t TOKEN_BYTES = 16;
// The stored text does not record these three settings, so changing one makes every earlier
// password hash stop matching.
constexpr std::uint64_t SCRYPT_COST = 1 << 14;
constexpr std::uint64_t SCRYPT_BLOCK_SIZE = 8;
constexpr std::uint64_t SCRYPT_PASSES = 5;

std::string toHex(const auto& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The salt's hex characters are hashed as they stand, not decoded. With a token as salt the result
// has 32 + 1 + 64 = 97 characters.
std::string hashWithSalt(std::string_view password, std::string_view salt) {
    std::array<unsigned char, 32> key{};
    if (EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), SCRYPT_COST, SCRYPT_BLOCK_SIZE,
                       SCRYPT_PASSES, 0, key.data(), key.size()) != 1) {
        throw Exception("Cannot hash the password");
    }
    return fmt::format("{}:{}", salt, toHex(key));
}

} // namespace

std::string randomToken() {
    std::array<unsigned char, TOKEN_BYTES> bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) {
        throw Exception("The system has no secure random source");
    }
    return toHex(bytes);
}

std::string digest(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
    SHA256(bytesOf(bytes), bytes.size(), sum.data());
    return toHex(sum);
}

std::string sign(std::string_view key, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(bytes), bytes.size(), mac.data(),
              &size)) {
        throw Exception("Cannot sign");
    }
    // HMAC fills only the first 32 bytes of the larger buffer, so just those become text.
    return toHex(std::span(mac.data(), size));
}

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hashPassword(std::string_view password) {
    return hashWithSalt(password, randomToken());
}

bool passwordMatches(std::string_view password, std::string_view hash) {
    // Without a colon the whole text serves as salt, and the result, 65 characters longer, fails
    // the size check.
    const std::string expected = hashWithSalt(password, hash.substr(0, hash.find(':')));
    return expected.size() == hash.size() && CRYPTO_memcmp(expected.data(), hash.data(), hash.size()) == 0;
}

} // namespace duzeva::devserver::credentials
