#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace piecemeal {

/// What an access token says. Every app holds the signing key, so a token shows only that its
/// maker was let into this server; who the bearer is has to be proved otherwise.
struct VoiceClaims {
  std::string issuer;
  std::string domain;
  std::string accountName;
  std::string channel;    ///< Empty in a log-in token.
  int64_t expiresAt = 0;  ///< Unix seconds on the server's clock.

  bool operator==(const VoiceClaims&) const = default;
};

std::string MakeVoiceToken(const VoiceClaims& _claims, std::string_view _key);

/// Nothing unless the token was signed with the key and has not expired.
std::optional<VoiceClaims> ReadVoiceToken(std::string_view _token, std::string_view _key,
                                          int64_t _now);

}  // namespace piecemeal
