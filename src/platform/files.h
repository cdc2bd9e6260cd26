#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace piecemeal {

/// The files under the app's data folder, by relative path. Servers choose some of these paths, so
/// one that would leave the folder is refused: it does not exist and cannot be written.
class Files {
 public:
  virtual ~Files() = default;

  /// The full path on the device, or nothing when `_path` is refused.
  virtual std::optional<QString> Resolve(const QString& _path) const = 0;
  virtual bool Exists(const QString& _path) const = 0;
  virtual std::optional<std::string> Read(const QString& _path) const = 0;
  /// Replaces the file atomically, making its folders as needed. Empty when it was written.
  [[nodiscard]] virtual std::error_code Write(const QString& _path, std::string_view _bytes) = 0;
  virtual void Remove(const QString& _path) = 0;
};

}  // namespace piecemeal
