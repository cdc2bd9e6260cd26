#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace piecemeal {

/// Its message names the file and says what is wrong, ready to be shown.
struct SettingsError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// A program's TOML settings. The file is the user's: once it exists it is never written.
class SettingsFile {
 public:
  /// Reads the file, first creating it from `_commentedDefaults` when there is none. Throws
  /// `SettingsError` when it is damaged.
  SettingsFile(std::filesystem::path _path, std::string_view _commentedDefaults);

  /// Each sets `_value` when the file has the key ("table.key"), and otherwise leaves it alone.
  /// A value of another type throws `SettingsError`.
  void Read(std::string_view _key, std::string& _value) const;
  void Read(std::string_view _key, int& _value) const;
  void Read(std::string_view _key, bool& _value) const;

  /// Throws the `SettingsError` for a value that breaks a rule such as "must be a port number".
  [[noreturn]] void Refuse(std::string_view _key, std::string_view _rule) const;

 private:
  struct Document;

  std::filesystem::path path;
  std::shared_ptr<const Document> document;
};

}  // namespace piecemeal
