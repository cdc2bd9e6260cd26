#pragma once

#include <QJsonObject>
#include <filesystem>

#include "platform/preferences.h"

namespace piecemeal {

/// Preferences in one JSON file that only its owner can read, since it holds the credentials.
class DesktopPreferences : public Preferences {
 public:
  /// A damaged file is reported and set aside, and the preferences start empty.
  explicit DesktopPreferences(std::filesystem::path _path);
  ~DesktopPreferences() override { WriteChanges(); }

  bool HasKey(const QString& _key) const override { return values.contains(_key); }
  std::int64_t GetInt(const QString& _key, std::int64_t _default = 0) const override;
  QString GetString(const QString& _key, const QString& _default = {}) const override;
  void SetInt(const QString& _key, std::int64_t _value) override {
    values[_key] = static_cast<qint64>(_value);
  }
  void SetString(const QString& _key, const QString& _value) override { values[_key] = _value; }
  void Save() override { WriteChanges(); }

 private:
  void SetDamagedFileAside();
  void WriteChanges();

  std::filesystem::path path;
  QJsonObject values;
  QJsonObject written;
  bool mayWrite = true;
};

}  // namespace piecemeal
