/*
 * Wraps libsodium for two kinds of secret. Passwords go through a slow, salted hash, while random
 * tokens and link codes get a fast digest that can be looked up. Initialise must run before the
 * other calls. A typed link code has to pass through NormaliseLinkCode before Digest, or it will
 * not match the digest of the generated one.
 */
#include "server/Secrets.hpp"

#include <array>
#include <cctype>
#include <sodium.h>
#include <stdexcept>

namespace tessivane::server {

namespace {

constexpr unsigned long long kPasswordPasses = 2;
constexpr std::size_t kPasswordMemory = 19U << 20U;
constexpr std::size_t kTokenBytes = 32;
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789"; // no 0 O 1 I L

} // namespace

void Secrets::Initialise() {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated calls are harmless.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

// The returned text carries its own salt and cost settings, so hashing one password twice gives
// different strings, and hashes made with older constants still verify.
std::string Secrets::HashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), kPasswordPasses,
                              kPasswordMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return std::string(hash.data());
}

bool Secrets::VerifyPassword(std::string_view password, const std::string& hash) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

const std::string& Secrets::DummyHash() {
    // Made once, on first use, from a random token that is then discarded.
    static const std::string hash = HashPassword(NewToken());
    return hash;
}

std::string Secrets::NewToken() {
    // 32 bytes are 256 bits; at 6 bits a character that makes 43 characters, and the buffer has
    // one more for the terminator.
    std::array<unsigned char, kTokenBytes> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char,
               sodium_base64_ENCODED_LEN(kTokenBytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)>
        text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bytes.data(), bytes.size());
    return std::string(text.data());
}

std::string Secrets::NewLinkCode() {
    std::string code;
    for (std::size_t i = 0; i < kLinkCodeLength; ++i) {
        // randombytes_uniform avoids bias: a random byte modulo the 31 letters would favour the
        // first 8, since 256 = 8 * 31 + 8.
        code +=
            kCodeAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kCodeAlphabet.size()))];
    }
    return code;
}

// For example, "abcd-ef 23" becomes "ABCDEF23". Length and alphabet are not checked here.
std::string Secrets::NormaliseLinkCode(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') {
            continue;
        }
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string Secrets::Digest(std::string_view secret) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

} // namespace tessivane::server
