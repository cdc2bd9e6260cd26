#pragma once

#include <memory>
#include <string>

#include "base/voice_settings.h"
#include "platform/clock.h"
#include "server/game/presence.h"
#include "server/voice/hello_limits.h"
#include "server/voice/voice_keys.h"

namespace piecemeal::server {

struct VoiceRelayOptions {
  std::string address = "127.0.0.1";
  int port = 0;  ///< 0 takes any free port.
  int segmentID = 1;
  bool rateLimits = true;
  HelloLimits hellos;
};

/// Passes each speaker's sound to the others in the same game or group, over UDP. Serves on a
/// thread of its own from construction to destruction.
class VoiceRelay {
 public:
  /// The clock is the one by which tokens expire. Throws `std::runtime_error` when it cannot
  /// listen.
  VoiceRelay(const VoiceRelayOptions& _options, const VoiceKeys& _keys, const Presence& _presence,
             const Clock& _clock);
  ~VoiceRelay();

  int Port() const;
  /// What to tell an app that reaches this machine under that name or address.
  VoiceSettings SettingsFor(std::string_view _host) const;

 private:
  class Loop;

  VoiceKeys keys;
  std::unique_ptr<Loop> loop;
};

}  // namespace piecemeal::server
