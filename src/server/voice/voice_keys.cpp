/*
 * Makes the relay's keys and keeps them in a text file of two lines: the token key, then the
 * secret half of the key pair in hex. The public half is not stored but derived from the secret at
 * each load.
 */
#include "server/voice/voice_keys.h"

#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "base/atomic_file.h"
#include "base/secure_random.h"

namespace piecemeal::server {
namespace {

// Also checked on loading, so a change here makes LoadOrMake reject the files already written.
constexpr size_t TOKEN_KEY_LENGTH = 32;
constexpr std::string_view TOKEN_KEY_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

VoiceKeys VoiceKeys::Generate() {
  return {SecureRandomText(TOKEN_KEY_ALPHABET, TOKEN_KEY_LENGTH), VoiceKeyPair::Generate()};
}

VoiceKeys VoiceKeys::LoadOrMake(const std::filesystem::path& _file) {
  if (!std::filesystem::exists(_file)) {
    VoiceKeys keys = Generate();
    const std::string lines =
        fmt::format("{}\n{}\n", keys.tokenKey, VoiceKeyToHex(keys.relay.secretKey));
    if (const std::error_code error = WriteFileAtomically(_file, lines)) {
      throw std::runtime_error(fmt::format("Cannot write {}: {}", _file.string(), error.message()));
    }
    return keys;
  }

  std::string tokenKey;
  std::string hex;
  // A file that cannot be read counts as empty, which leaves the token key empty and makes the
  // length check below throw.
  std::istringstream(ReadWholeFile(_file).value_or("")) >> tokenKey >> hex;
  const std::optional<VoiceKey> secret = VoiceKeyFromHex(hex);
  if (tokenKey.size() != TOKEN_KEY_LENGTH || !secret) {
    throw std::runtime_error(fmt::format(
        "{} is unreadable or damaged. Delete it to have new keys made.", _file.string()));
  }
  return {tokenKey, VoiceKeyPair::FromSecret(*secret)};
}

}  // namespace piecemeal::server
