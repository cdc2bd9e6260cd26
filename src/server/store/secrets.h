#pragma once

#include <string>
#include <string_view>

namespace piecemeal::server {

/// For texts that people read out and type: no 0 or o, and no 1, i or l.
constexpr std::string_view UNAMBIGUOUS_CHARACTERS = "23456789abcdefghjkmnpqrstuvwxyz";

/// 160 random bits in hexadecimal.
std::string RandomToken();

/// What is stored in place of an account id or a client id. These are long and random, so a fast
/// hash is enough.
std::string Fingerprint(std::string_view _identifier);

/// Argon2id. Slow on purpose, so never to be called inside a transaction; the same goes for
/// `PasswordMatches`.
std::string HashPassword(std::string_view _password);

/// An empty hash matches nothing.
bool PasswordMatches(std::string_view _password, const std::string& _hash);

}  // namespace piecemeal::server
