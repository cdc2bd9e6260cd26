/*
 * Parses a TOML file once, in the constructor, and answers typed lookups from the parsed table. A
 * caller hands Read a variable that already holds its default, which survives when the key is
 * missing. A file that can't be read, bad syntax and a value of the wrong type all end in a
 * SettingsError that names the path.
 */
#include "base/settings_file.h"

#include <utility>

#include <toml++/toml.h>

#include "base/atomic_file.h"
#include "base/log.h"

namespace piecemeal {

// Held through a shared_ptr, which accepts an incomplete type, so the header needs no toml++.
struct SettingsFile::Document {
  toml::table table;
};

SettingsFile::SettingsFile(std::filesystem::path _path, std::string_view _commentedDefaults)
    : path(std::move(_path)) {
  // The defaults stay in use when there is no file, so failing to create it costs only a warning.
  std::optional<std::string> text(_commentedDefaults);
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as existing and is not
  // replaced by the defaults.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    text = ReadWholeFile(path);
  } else if ((error = WriteFileAtomically(path, _commentedDefaults))) {
    Log::Warning("Could not create the settings file {}: {}", path.string(), error.message());
  }
  if (!text) throw SettingsError(fmt::format("The settings file {} can't be read.", path.string()));

  try {
    document = std::make_shared<Document>(toml::parse(*text));
  } catch (const toml::parse_error& damage) {
    throw SettingsError(fmt::format("The settings file {} is damaged at line {}: {}", path.string(),
                                    damage.source().begin.line, damage.description()));
  }
}

void SettingsFile::Read(std::string_view _key, std::string& _value) const {
  const auto node = document->table.at_path(_key);
  if (node && !node.is_string()) Refuse(_key, "must be a text in quotes");
  _value = node.value_or(_value);
}

void SettingsFile::Read(std::string_view _key, int& _value) const {
  const auto node = document->table.at_path(_key);
  // value<int>() is empty for an integer that does not fit, so 3000000000 is refused rather than
  // cut down to 32 bits.
  if (node && !(node.is_integer() && node.value<int>())) Refuse(_key, "must be a whole number");
  _value = node.value_or(_value);
}

void SettingsFile::Read(std::string_view _key, bool& _value) const {
  const auto node = document->table.at_path(_key);
  if (node && !node.is_boolean()) Refuse(_key, "must be true or false");
  _value = node.value_or(_value);
}

void SettingsFile::Refuse(std::string_view _key, std::string_view _rule) const {
  throw SettingsError(fmt::format("In the settings file {}, {} {}.", path.string(), _key, _rule));
}

}  // namespace piecemeal
