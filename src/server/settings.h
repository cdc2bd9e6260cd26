#pragma once

#include <filesystem>
#include <string>

#include "server/voice/hello_limits.h"
#include "server/web/mailer.h"
#include "server/web/web_settings.h"

namespace piecemeal::server {

/// What the web service holds on to at most; the commented file explains each.
struct WebLimits {
  int connections = 10'000;
  int connectionsPerAddress = 256;
  int headerSeconds = 8;
  int trackedSenders = 200'000;
};

/// How a server is run. settings.cpp holds the commented file that explains each one.
struct ServerSettings {
  /// The defaults, overridden by the data folder's settings.toml. Writes that file when it is
  /// missing, and throws when it is wrong.
  static ServerSettings Load(const std::filesystem::path& _dataFolder);

  std::filesystem::path dataFolder;
  std::string listenAddress = "127.0.0.1";
  int httpPort = 8470;
  int gamePort = 8471;
  int voicePort = 8472;
  int gameThreads = 0;  ///< 0 for one a processor core.
  int gameTurnMicroseconds = 1500;
  std::string publicUrl;
  std::filesystem::path tlsCertificate;
  std::filesystem::path tlsKey;
  std::string trustedProxy;
  bool newAccountsMayHost = false;
  std::string contactUrl;
  MailSettings mail;
  StorageLimits storage;
  bool rateLimits = true;
  WebLimits limits;
  HelloLimits voiceHellos;
};

}  // namespace piecemeal::server
