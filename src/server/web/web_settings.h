#pragma once

#include <functional>
#include <string>

#include "base/voice_settings.h"

namespace piecemeal::server {

/// What the endpoints need to know about how the server is run.
struct WebSettings {
  /// The base URL at which players reach the server, ending in a slash. When empty, each app is
  /// told the address that it used itself.
  std::string publicUrl = {};
  bool tls = false;
  int segmentID = 0;
  int gamePort = 0;
  /// Given the host by which an app knows this server.
  std::function<VoiceSettings(std::string_view)> voiceSettings;
  bool newAccountsMayHost = false;
  bool rateLimits = true;
  std::string contactUrl = {};
};

}  // namespace piecemeal::server
