#pragma once

#include <filesystem>
#include <string>

#include "base/voice_handshake.h"

namespace piecemeal::server {

struct VoiceKeys {
  /// `VOICE_KEY`. Every app is given it, to sign its tokens.
  std::string tokenKey;
  /// Apps are given only the public half, so none of them can listen in on another.
  VoiceKeyPair relay;

  static VoiceKeys Generate();
  /// Makes the file at the first start. Throws `std::runtime_error` when it cannot be written, or
  /// is damaged.
  static VoiceKeys LoadOrMake(const std::filesystem::path& _file);
};

}  // namespace piecemeal::server
