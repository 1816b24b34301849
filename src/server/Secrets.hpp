#pragma once

// Secrets: the server's secrets, made and checked with libsodium.
//
//   passwords   argon2id (crypto_pwhash_str), 2 passes over 19 MiB: the
//               recommended minimum for interactive sign-in, small enough
//               that a few at once stay far inside the server's memory
//   tokens      32 random bytes as 43 base64url characters; the store
//               holds only their SHA-256, so a copy of the database signs
//               nobody in
//   link codes  8 characters from an alphabet without look-alikes (40
//               bits), short enough to type from one screen into another;
//               stored hashed too, valid for minutes and once

#include <string>
#include <string_view>

namespace tessivane::server {

class Secrets {
public:
    Secrets() = delete;

    static constexpr std::size_t kLinkCodeLength = 8;

    // Initialises libsodium; throws when it cannot.
    static void Initialise();

    static std::string HashPassword(std::string_view password);
    static bool VerifyPassword(std::string_view password, const std::string& hash);
    // A hash that verifies no password: checked against when the account
    // does not exist, so that the answer takes as long either way.
    static const std::string& DummyHash();

    static std::string NewToken();
    static std::string NewLinkCode();
    // A link code as typed: upper case, blanks and dashes dropped.
    static std::string NormaliseLinkCode(std::string_view typed);
    // The SHA-256 of a token or code, in hex: what the store keeps.
    static std::string Digest(std::string_view secret);
};

} // namespace tessivane::server
