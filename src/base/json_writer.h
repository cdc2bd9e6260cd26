#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace piecemeal {

/// Any text, as UTF-8. Only for parameters.
class Utf8Argument {
 public:
  Utf8Argument(const char* _text) : view(_text) {}
  Utf8Argument(std::string_view _text) : view(_text) {}
  Utf8Argument(const std::string& _text) : view(_text) {}
  Utf8Argument(const QString& _text) : converted(_text.toStdString()), view(converted) {}
  Utf8Argument(const Utf8Argument&) = delete;

  std::string_view View() const { return view; }

 private:
  std::string converted;
  std::string_view view;
};

/// The text as it stands between the quotes of a JSON string. Only control characters, the quote
/// and the backslash are escaped.
std::string EscapeJson(const Utf8Argument& _text);

/// At most 7 significant digits, a point in every locale, and an exponent ("1.5E-05") for very
/// small and very large magnitudes. JSON has no form for a number that is not finite: that gives 0.
std::string FormatSingle(float _number);

/// Writes one JSON object, with its keys in the order of the calls:
///
///   JsonWriter("exit_game").QuotedInt("game_id", 7).Finish()
///   {"command":"exit_game","game_id":"7",}
class JsonWriter {
 public:
  JsonWriter() = default;
  /// Begins a command or an event.
  explicit JsonWriter(std::string_view _command) { Text("command", _command); }

  JsonWriter& Text(std::string_view _key, const Utf8Argument& _value);
  JsonWriter& Int(std::string_view _key, std::int64_t _value);
  JsonWriter& QuotedInt(std::string_view _key, std::int64_t _value);
  JsonWriter& Float(std::string_view _key, float _value);
  /// Writes 1 or 0. Read it back with `Json::Int`: `Json::Bool` takes 0 for true.
  JsonWriter& Flag(std::string_view _key, bool _value);
  /// `_json` is inserted as it is.
  JsonWriter& Raw(std::string_view _key, std::string_view _json);

  /// The object as the game link writes it, with a comma before the closing brace.
  std::string Finish() const { return text + '}'; }
  /// The object without that comma.
  std::string FinishStandard() const;

 private:
  std::string text = "{";
};

}  // namespace piecemeal
