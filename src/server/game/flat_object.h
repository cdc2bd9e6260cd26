#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace piecemeal::server {

/// Reads the one shape of JSON that apps send: an object of scalars and arrays of scalars.
///
/// It is stricter than the app's reader, so that a text which passes here cannot mean something
/// else there: a repeated key is an error, and only a bare whole number counts as an integer.
/// One object is meant to be used again and again; it then allocates nothing.
class FlatObject {
 public:
  FlatObject();
  ~FlatObject();

  /// Replaces the content. After a failure the content means nothing.
  [[nodiscard]] bool Parse(std::string_view _json);

  [[nodiscard]] bool Has(std::string_view _key) const { return Find(_key) != nullptr; }
  [[nodiscard]] std::optional<int> Int(std::string_view _key) const;
  /// An integer that may also be written inside quotes.
  [[nodiscard]] std::optional<int> QuotedInt(std::string_view _key) const;
  /// Empty unless the value is a string. Valid until the next `Parse`.
  [[nodiscard]] std::string_view Text(std::string_view _key) const;
  /// The integers among an array's elements.
  [[nodiscard]] std::span<const int> Ints(std::string_view _key) const;

 private:
  enum class Kind { OTHER, INTEGER, TEXT, ARRAY };

  struct Range {
    size_t begin = 0;
    size_t size = 0;
  };

  struct Field {
    Range key;
    Kind kind = Kind::OTHER;
    Range value;  ///< Of `characters` for a text, of `integers` otherwise.
  };

  class Collector;
  struct Parser;

  [[nodiscard]] const Field* Find(std::string_view _key) const;
  [[nodiscard]] std::string_view View(Range _range) const {
    return {characters.data() + _range.begin, _range.size};
  }

  std::vector<Field> fields;
  std::string characters;
  std::vector<int> integers;
  std::unique_ptr<Parser> parser;
};

}  // namespace piecemeal::server
