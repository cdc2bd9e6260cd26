/*
 * Works out where settings, data and the profile of each server lie, without creating any folder.
 * Given a data flag, settings and data share that one folder.
 */
#include "platform/desktop/profile.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace piecemeal {
namespace {

namespace fs = std::filesystem;

// A relative flag is made absolute at once, so a later change of working directory does not move
// the result.
fs::path OwnFolder(const fs::path& _dataFlag, QStandardPaths::StandardLocation _location) {
  if (!_dataFlag.empty()) return fs::absolute(_dataFlag);
  return fs::path(QStandardPaths::writableLocation(_location).toStdString()) / "piecemeal";
}

}  // namespace

fs::path SettingsPath(const fs::path& _dataFlag) {
  return OwnFolder(_dataFlag, QStandardPaths::GenericConfigLocation) / "settings.toml";
}

fs::path DataFolder(const fs::path& _dataFlag) {
  return OwnFolder(_dataFlag, QStandardPaths::GenericDataLocation);
}

// Adding the slash first gives an address the same profile with and without it.
Profile::Profile(const fs::path& _dataFolder, const QString& _baseUrl) {
  // The host makes the name readable; the hash of the whole address makes it unique.
  const QUrl url(_baseUrl.endsWith('/') ? _baseUrl : _baseUrl + '/');
  const QString host = url.host().replace(QRegularExpression("[^a-z0-9.]"), "_").left(64);
  // The first 32 hex digits keep 128 bits of the hash. Changing anything that goes into the folder
  // name would cut users off from their existing profiles.
  const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256);
  const fs::path folder =
      _dataFolder / "profiles" / (host + '-' + hash.toHex().left(32)).toStdString();
  preferencesFile = folder / "preferences.json";
  filesFolder = folder / "files";
}

}  // namespace piecemeal
