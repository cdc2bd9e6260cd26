/*
 * Keeps preferences in memory as a JSON object and saves them to one file. The constructor fills
 * `values` and `written` alike; setters change only `values`, and WriteChanges writes the file
 * when the two differ.
 */
#include "platform/desktop/desktop_preferences.h"

#include <QJsonDocument>

#include "base/atomic_file.h"
#include "base/log.h"

namespace piecemeal {

namespace fs = std::filesystem;

DesktopPreferences::DesktopPreferences(fs::path _path) : path(std::move(_path)) {
  std::error_code ignored;
  if (!fs::exists(path, ignored)) return;
  const auto document =
      QJsonDocument::fromJson(QByteArray::fromStdString(ReadWholeFile(path).value_or("")));
  // A file that can't be read counts as empty text and lands here too.
  if (!document.isObject()) SetDamagedFileAside();
  values = written = document.object();
}

void DesktopPreferences::SetDamagedFileAside() {
  // It may hold the only credential of a guest account, which someone could still dig out.
  std::error_code error;
  fs::path copy;
  // The first free number is taken: if damaged-1 exists, the copy becomes damaged-2.
  for (int number = 1; copy.empty() || fs::exists(copy, error); ++number) {
    copy = fmt::format("{}.damaged-{}", path.string(), number);
  }
  fs::rename(path, copy, error);
  // After a failed rename the damaged file is still in place, and saving would overwrite it.
  mayWrite = !error;
  if (error) {
    Log::Error("The preference file {} is damaged and can't be set aside ({}). Nothing is saved.",
               path.string(), error.message());
  } else {
    Log::Error("The preference file {} is damaged. It is kept as {}, and a new one is begun.",
               path.string(), copy.string());
  }
}

std::int64_t DesktopPreferences::GetInt(const QString& _key, std::int64_t _default) const {
  // A missing key or a value of another type gives the default.
  return values[_key].toInteger(_default);
}

QString DesktopPreferences::GetString(const QString& _key, const QString& _default) const {
  return values[_key].toString(_default);
}

void DesktopPreferences::WriteChanges() {
  if (!mayWrite || values == written) return;
  if (const auto error = WriteFileAtomically(path, QJsonDocument(values).toJson().toStdString())) {
    Log::Error("Could not save the preferences to {}: {}", path.string(), error.message());
    // `written` keeps its old value, so the next save tries again.
    return;
  }
  written = values;
}

}  // namespace piecemeal
