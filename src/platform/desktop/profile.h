#pragma once

#include <QString>
#include <filesystem>

namespace piecemeal {

/// Where the app keeps things: under `_dataFlag` when that is given, else in the XDG folders.
std::filesystem::path SettingsPath(const std::filesystem::path& _dataFlag);
std::filesystem::path DataFolder(const std::filesystem::path& _dataFlag);

/// What the app keeps for one server. Each base URL has a profile of its own, so that one server's
/// credentials are never sent to another.
struct Profile {
  Profile(const std::filesystem::path& _dataFolder, const QString& _baseUrl);

  std::filesystem::path preferencesFile;
  /// Pictures and saved tables. The server names folders in here, so the preferences lie outside.
  std::filesystem::path filesFolder;
};

}  // namespace piecemeal
