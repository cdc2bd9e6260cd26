#pragma once

#include <string>

namespace piecemeal {

/// What an app must know to use a server's voice relay. The connect reply carries all of it.
struct VoiceSettings {
  std::string issuer;    ///< `VOICE_ISSUER`
  std::string domain;    ///< `VOICE_DOMAIN`
  std::string server;    ///< `VOICE_SERVER`: "host:port" of the relay.
  std::string key;       ///< `VOICE_KEY`: signs access tokens. Never logged.
  std::string relayKey;  ///< The relay's public key, in hexadecimal.

  bool operator==(const VoiceSettings&) const = default;
};

}  // namespace piecemeal
