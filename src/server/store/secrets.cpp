/*
 * Makes random tokens and turns secrets into the forms that are stored, mostly through libsodium.
 * Fingerprint uses no key or salt, so equal input gives equal output and can be looked up in a
 * table. HashPassword salts its result, so two hashes of one password differ and it takes
 * PasswordMatches to compare them.
 */
#include "server/store/secrets.h"

#include <array>
#include <stdexcept>

#include <sodium.h>

#include "base/secure_random.h"

namespace piecemeal::server {
namespace {

// 19 MiB. Both settings are written into each hash, so changing them leaves older hashes
// verifiable.
constexpr std::size_t ARGON_MEMORY = std::size_t{19} << 20U;
constexpr unsigned ARGON_PASSES = 2;

}  // namespace

std::string RandomToken() {
  constexpr std::size_t LENGTH = 40;
  return SecureRandomText("0123456789abcdef", LENGTH);
}

std::string Fingerprint(std::string_view _identifier) {
  RequireSodium();
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(),
                     reinterpret_cast<const unsigned char*>(_identifier.data()), _identifier.size(),
                     nullptr, 0);
  // Two digits for each byte and the closing zero that sodium_bin2hex writes: 32 bytes need 65
  // characters.
  std::array<char, (2 * hash.size()) + 1> hex{};
  return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

std::string HashPassword(std::string_view _password) {
  RequireSodium();
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str_alg(hash.data(), _password.data(), _password.size(), ARGON_PASSES,
                            ARGON_MEMORY, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  return hash.data();
}

bool PasswordMatches(std::string_view _password, const std::string& _hash) {
  RequireSodium();
  return !_hash.empty() &&
         crypto_pwhash_str_verify(_hash.c_str(), _password.data(), _password.size()) == 0;
}

}  // namespace piecemeal::server
