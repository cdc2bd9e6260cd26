/*
 * Builds JSON by appending to one string. The methods that add a value turn it into JSON text and
 * pass it to `Raw`, which puts a comma after each pair, so none of them needs to know whether it
 * is the first; the finishing call deals with the last comma.
 */
#include "base/json_writer.h"

#include <cmath>

#include <fmt/format.h>

namespace piecemeal {

std::string EscapeJson(const Utf8Argument& _text) {
  std::string escaped;
  escaped.reserve(_text.View().size());
  for (const char c : _text.View()) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '"': escaped += "\\\""; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      case '\b': escaped += "\\b"; break;
      case '\f': escaped += "\\f"; break;
      default:
        // Where `char` is signed, the bytes of non-ASCII UTF-8 are negative and would pass for
        // control characters without the cast.
        if (static_cast<unsigned char>(c) < ' ') {
          escaped += fmt::format("\\u{:04X}", static_cast<int>(c));
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string FormatSingle(float _number) {
  if (_number == 0 || !std::isfinite(_number)) return "0";
  // Seven digits hide the widening error: 0.1f becomes 0.10000000149 as a double and prints as
  // 0.1.
  return fmt::format("{:.7G}", static_cast<double>(_number));
}

JsonWriter& JsonWriter::Text(std::string_view _key, const Utf8Argument& _value) {
  return Raw(_key, '"' + EscapeJson(_value) + '"');
}

JsonWriter& JsonWriter::Int(std::string_view _key, std::int64_t _value) {
  return Raw(_key, std::to_string(_value));
}

JsonWriter& JsonWriter::QuotedInt(std::string_view _key, std::int64_t _value) {
  return Text(_key, std::to_string(_value));
}

JsonWriter& JsonWriter::Float(std::string_view _key, float _value) {
  return Raw(_key, FormatSingle(_value));
}

JsonWriter& JsonWriter::Flag(std::string_view _key, bool _value) {
  return Raw(_key, _value ? "1" : "0");
}

JsonWriter& JsonWriter::Raw(std::string_view _key, std::string_view _json) {
  text.append(1, '"').append(EscapeJson(_key)).append("\":").append(_json).append(1, ',');
  return *this;
}

std::string JsonWriter::FinishStandard() const {
  // An object without pairs is just the opening brace, with no comma to drop, and becomes {}.
  return text.substr(0, text.size() - (text.ends_with(',') ? 1 : 0)) + '}';
}

}  // namespace piecemeal
