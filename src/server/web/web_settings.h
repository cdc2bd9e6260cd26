#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/voice_settings.h"

namespace piecemeal::server {

/// What one account may keep on the disk. The app reads no more instances than the default.
struct StorageLimits {
  int instances = 999;
  std::int64_t savedBytes = std::int64_t{256} << 20U;
  int workshopPictures = 300;
  std::int64_t workshopPictureBytes = std::int64_t{300} << 20U;
  /// What the people behind one address may add to the disk in a day, whatever accounts they use,
  /// since a new guest comes free. Room for dozens of the largest tables.
  std::int64_t bytesPerAddressADay = std::int64_t{64} << 20U;
};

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
  /// How many addresses and accounts the request limits remember at most.
  std::size_t trackedSenders = 200'000;
  std::string contactUrl = {};
  StorageLimits storage = {};
};

}  // namespace piecemeal::server
