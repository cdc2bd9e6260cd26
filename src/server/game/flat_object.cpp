/*
 * Runs a text through Boost.JSON's streaming parser, whose callbacks in `Collector` file the
 * tokens into three flat buffers: fields, characters and integers. Fields refer to the other two
 * by offset, not by pointer, so the buffers may grow during a parse. The getters search the fields
 * by key and return values or views into the buffers, which the next `Parse` overwrites.
 */
#include "server/game/flat_object.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <boost/json/basic_parser_impl.hpp>

namespace piecemeal::server {
namespace json = boost::json;

/// Receives the parser's tokens. The names of its members are the parser's choice.
class FlatObject::Collector {
 public:
  // The parser itself enforces these limits and fails the text that exceeds one. The cap on fields
  // also keeps the linear search in `Find` short.
  static constexpr size_t max_object_size = 32;
  static constexpr size_t max_array_size = 4096;
  static constexpr size_t max_key_size = 64;
  static constexpr size_t max_string_size = SIZE_MAX;

  explicit Collector(FlatObject& _object) : object(_object) {}

  bool on_document_begin(json::error_code&) {
    place = Place::OUTSIDE;
    return true;
  }
  bool on_document_end(json::error_code&) { return true; }

  bool on_object_begin(json::error_code& _error) {
    // The previous place must be outside, so an object nested in an object or array fails the
    // parse.
    return Require(std::exchange(place, Place::OBJECT) == Place::OUTSIDE, _error);
  }
  bool on_object_end(size_t, json::error_code&) { return true; }

  bool on_array_begin(json::error_code& _error) {
    if (!Require(std::exchange(place, Place::ARRAY) == Place::OBJECT, _error)) return false;
    // Starts as an empty range at the end of `integers`; `on_int64` lengthens it with each element
    // it keeps.
    Set(Kind::ARRAY, {object.integers.size(), 0});
    return true;
  }
  bool on_array_end(size_t, json::error_code&) {
    place = Place::OBJECT;
    return true;
  }

  bool on_key_part(json::string_view _part, size_t, json::error_code&) {
    object.characters.append(_part.data(), _part.size());
    return true;
  }
  bool on_key(json::string_view _last, size_t _size, json::error_code& _error) {
    const Range key = Finish(_last, _size);
    // Must precede the `push_back`, or the key would find itself. Escapes are already decoded
    // here, so two spellings of one key count as a repeat.
    if (!Require(!object.Has(object.View(key)), _error)) return false;
    object.fields.push_back({key, Kind::OTHER, {}});
    return true;
  }

  bool on_string_part(json::string_view _part, size_t _size, json::error_code& _error) {
    return on_key_part(_part, _size, _error);
  }
  bool on_string(json::string_view _last, size_t _size, json::error_code&) {
    // Strings inside arrays are dropped. Parts of them may stay in `characters`, which does no
    // harm because `Finish` counts back from the end.
    if (place == Place::OBJECT) Set(Kind::TEXT, Finish(_last, _size));
    return true;
  }

  bool on_int64(int64_t _value, json::string_view, json::error_code&) {
    // A number too big for `int` is skipped: as a field it keeps the kind `OTHER`, and [1,
    // 3000000000, 2] yields 1 and 2.
    if (place == Place::OUTSIDE || !std::in_range<int>(_value)) return true;
    if (place == Place::OBJECT) Set(Kind::INTEGER, {object.integers.size(), 0});
    object.integers.push_back(static_cast<int>(_value));
    // Serves both kinds: a lone integer goes from size 0 to 1, while [7, 8] begun at offset 3 ends
    // as offset 3, size 2.
    ++object.fields.back().value.size;
    return true;
  }
  bool on_double(double _value, json::string_view, json::error_code& _error) {
    // A number such as 1e39 is finite as a double but not as a float, and fails the whole text.
    return Require(std::isfinite(static_cast<float>(_value)), _error);
  }

  bool on_uint64(uint64_t, json::string_view, json::error_code&) { return true; }
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_bool(bool, json::error_code&) { return true; }
  bool on_null(json::error_code&) { return true; }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

  [[nodiscard]] bool SawObject() const { return place == Place::OBJECT; }

 private:
  enum class Place { OUTSIDE, OBJECT, ARRAY };

  static bool Require(bool _holds, json::error_code& _error) {
    // The parser expects an error code whenever a callback returns false, so both are set
    // together.
    if (!_holds) _error = json::error::syntax;
    return _holds;
  }

  Range Finish(json::string_view _lastPart, size_t _wholeSize) {
    object.characters.append(_lastPart.data(), _lastPart.size());
    // Earlier parts were appended just before the last one. If a 14-character key brings the
    // buffer to 34, it begins at 20.
    return {object.characters.size() - _wholeSize, _wholeSize};
  }

  void Set(Kind _kind, Range _value) {
    object.fields.back().kind = _kind;
    object.fields.back().value = _value;
  }

  FlatObject& object;
  Place place = Place::OUTSIDE;
};

struct FlatObject::Parser : json::basic_parser<Collector> {
  using basic_parser::basic_parser;
};

FlatObject::FlatObject() {
  json::parse_options options;
  options.allow_trailing_commas = true;
  parser = std::make_unique<Parser>(options, *this);
}

// Defined here because the `unique_ptr` needs the complete `Parser` to destroy it.
FlatObject::~FlatObject() = default;

bool FlatObject::Parse(std::string_view _json) {
  fields.clear();
  characters.clear();
  integers.clear();
  parser->reset();

  json::error_code error;
  const size_t used = parser->write_some(false, _json.data(), _json.size(), error);
  // A text cut short sets the error, characters left over after the object make `used` too small,
  // and a bare scalar never leaves `OUTSIDE`.
  return !error && used == _json.size() && parser->handler().SawObject();
}

const FlatObject::Field* FlatObject::Find(std::string_view _key) const {
  for (const Field& field : fields) {
    if (View(field.key) == _key) return &field;
  }
  return nullptr;
}

std::optional<int> FlatObject::Int(std::string_view _key) const {
  const Field* field = Find(_key);
  if (field == nullptr || field->kind != Kind::INTEGER) return std::nullopt;
  return integers[field->value.begin];
}

std::optional<int> FlatObject::QuotedInt(std::string_view _key) const {
  const std::string_view text = Text(_key);
  if (text.empty()) return Int(_key);

  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "-5" gives -5, but "12a" and an overflowing number give
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view FlatObject::Text(std::string_view _key) const {
  const Field* field = Find(_key);
  return field != nullptr && field->kind == Kind::TEXT ? View(field->value) : std::string_view();
}

std::span<const int> FlatObject::Ints(std::string_view _key) const {
  const Field* field = Find(_key);
  if (field == nullptr || field->kind != Kind::ARRAY) return {};
  return std::span(integers).subspan(field->value.begin, field->value.size);
}

}  // namespace piecemeal::server
