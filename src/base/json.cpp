/*
 * Parses JSON text into a read-only Boost.JSON tree and hands out nodes that point into it.
 * Parsing is strict at first and tries again only for two known defects: a huge exponent, and a
 * stray character before an opening brace. The nodes of a tree share its ownership, so moving to a
 * child copies no data. The conversions build on one another: the whole-number reads fall back on
 * `Double`, and `Bool` judges most nodes by their `Text`.
 */
#include "base/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <fmt/format.h>

namespace piecemeal {
namespace {

namespace json = boost::json;

/// Numbers beyond a double's range come out of the parser as infinities, which are no JSON.
void ZeroInfinities(json::value& _value) {
  // The parser's depth limit also bounds this recursion.
  if (_value.is_double() && !std::isfinite(_value.get_double())) _value = 0;
  if (_value.is_array()) std::ranges::for_each(_value.get_array(), ZeroInfinities);
  if (_value.is_object()) {
    for (auto& member : _value.get_object()) ZeroInfinities(member.value());
  }
}

/// Whether the text is one well-formed JSON number whose exponent has more than nine digits,
/// leading zeros aside.
bool HasHugeExponent(std::string_view _number) {
  std::size_t at = _number.starts_with('-') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < _number.size() && _number[at] >= '0' && _number[at] <= '9') ++at;
    return at - start;
  };
  const std::size_t whole = at;
  const std::size_t wholeDigits = digits();
  // A number such as 01 is not JSON. Answering false leaves it in the text, so the parser still
  // refuses it.
  if (wholeDigits == 0 || (wholeDigits > 1 && _number[whole] == '0')) return false;
  if (at < _number.size() && _number[at] == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  if (at == _number.size() || (_number[at] != 'e' && _number[at] != 'E')) return false;
  ++at;
  if (at < _number.size() && (_number[at] == '+' || _number[at] == '-')) ++at;
  while (at < _number.size() && _number[at] == '0') ++at;
  // 1e1234567890 has ten digits and qualifies; 1e0000000005 has one left after its zeros and does
  // not. Anything after the digits makes the token malformed, and it stays as it is.
  return digits() > 9 && at == _number.size();
}

/// The text with every number whose exponent has more than nine digits (leading zeros aside)
/// written as 0. Such a number is beyond a double's range, large or small, and the parser refuses
/// the whole text over it.
std::string WithoutHugeExponents(std::string_view _text) {
  std::string result;
  bool inString = false;
  for (std::size_t i = 0; i < _text.size();) {
    const char c = _text[i];
    const bool startsNumber = c == '-' || (c >= '0' && c <= '9');
    if (inString || !startsNumber) {
      // The state flips before the length is chosen, and the backslash rule applies only within
      // strings. For a backslash at the very end, `substr` yields the one character left and the
      // loop ends.
      if (c == '"') inString = !inString;
      // An escape takes the next character with it, so an escaped quote ends no string.
      const std::size_t length = inString && c == '\\' ? 2 : 1;
      result.append(_text.substr(i, length));
      i += length;
      continue;
    }
    // The run takes in every character a number can have, so a malformed token is judged as a
    // whole and not cut into a valid part and a rest.
    const std::size_t end = std::min(_text.find_first_not_of("+-.0123456789eE", i), _text.size());
    const std::string_view number = _text.substr(i, end - i);
    result.append(HasHugeExponent(number) ? std::string_view("0") : number);
    i = end;
  }
  return result;
}

std::shared_ptr<const json::value> ParseDocument(std::string_view _text) {
  json::parse_options options;
  // `Json::MAX_DEPTH` makes deeper nesting a parse error, which ends as a null pointer below.
  options.max_depth = Json::MAX_DEPTH;
  options.allow_trailing_commas = true;
  json::error_code error;
  json::value document =
      json::parse(_text, error, json::make_shared_resource<json::monotonic_resource>(), options);
  // The rewritten copy is made only after this error, so other texts are parsed once and without
  // copying.
  if (error == json::error::exponent_overflow) {
    error = {};
    document = json::parse(WithoutHugeExponents(_text), error,
                           json::make_shared_resource<json::monotonic_resource>(), options);
  }
  if (error) return nullptr;
  ZeroInfinities(document);
  return std::make_shared<const json::value>(std::move(document));
}

/// The text after its first character: a whole UTF-8 sequence, or else a single byte.
std::string_view WithoutFirstCharacter(std::string_view _text) {
  if (_text.empty()) return _text;
  const auto lead = static_cast<unsigned char>(_text[0]);
  std::size_t length = 1;
  // The lead byte gives the length: the byte order mark EF BB BF starts with EF and counts three
  // bytes. If the text is too short or a following byte is no continuation byte, only one byte
  // goes.
  if (lead >= 0xC2 && lead <= 0xF4) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  const bool whole = length <= _text.size() &&
                     std::all_of(_text.begin() + 1, _text.begin() + static_cast<long>(length),
                                 [](char _c) { return (_c & 0xC0) == 0x80; });
  return _text.substr(whole ? length : 1);
}

double ReadDecimal(std::string_view _text) {
  constexpr std::string_view BLANKS = " \t\r\n";
  // For a text of blanks only, the search gives npos, and adding 1 wraps to 0, which leaves an
  // empty text that reads as 0.
  _text = _text.substr(0, _text.find_last_not_of(BLANKS) + 1);
  _text.remove_prefix(std::min(_text.find_first_not_of(BLANKS), _text.size()));
  // `from_chars` takes no leading plus sign.
  if (_text.starts_with('+')) _text.remove_prefix(1);
  double number = 0;
  const char* last = _text.data() + _text.size();
  const auto [end, error] = std::from_chars(_text.data(), last, number);
  // The whole text must be used up, so "2.5" gives 2.5 but "2.5x" gives 0. `from_chars` also
  // accepts "inf" and "nan", which the last test turns into 0.
  return error == std::errc() && end == last && std::isfinite(number) ? number : 0;
}

template <class Integer>
Integer Truncate(double _number) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(_number)) return 0;
  // Converting a double outside the integer's range is undefined, so the limits are tested first.
  // The largest 64-bit integer rounds up to 2^63 as a double, hence the comparison includes
  // equality.
  if (_number >= static_cast<double>(Limits::max())) return Limits::max();
  if (_number <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(_number);
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view _text) {
  Json root;
  root.node = ParseDocument(_text);
  // The second try is made only when a brace follows the dropped character, so a broken array or a
  // bare word fails at once.
  if (const std::string_view rest = WithoutFirstCharacter(_text);
      !root.node && rest.starts_with('{')) {
    root.node = ParseDocument(rest);
  }
  return root.node ? std::optional(root) : std::nullopt;
}

Json Json::Child(const json::value* _child) const {
  Json child;
  // The pointer aims at the child but shares ownership of the whole document, which therefore
  // outlives any node taken from it.
  if (_child) child.node = {node, _child};
  return child;
}

Json Json::operator[](std::string_view _key) const {
  return Child(IsObject() ? node->get_object().if_contains(_key) : nullptr);
}

Json Json::At(std::size_t _index) const {
  // `Count` is 0 for a missing node and for plain values, so past this line the node is an array
  // or an object.
  if (_index >= Count()) return {};
  return Child(IsArray() ? &node->get_array()[_index]
                         : &node->get_object().begin()[_index].value());
}

std::size_t Json::Count() const {
  if (IsArray()) return node->get_array().size();
  return IsObject() ? node->get_object().size() : 0;
}

std::vector<Json> Json::Items() const {
  std::vector<Json> items(Count());
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = At(i);
  return items;
}

std::vector<std::pair<std::string, Json>> Json::Members() const {
  std::vector<std::pair<std::string, Json>> members;
  if (!IsObject()) return members;
  for (const auto& member : node->get_object()) {
    members.emplace_back(member.key(), Child(&member.value()));
  }
  return members;
}

bool Json::IsNull() const { return node && node->is_null(); }
bool Json::IsBool() const { return node && node->is_bool(); }
bool Json::IsNumber() const { return node && node->is_number(); }
bool Json::IsString() const { return node && node->is_string(); }
bool Json::IsArray() const { return node && node->is_array(); }
bool Json::IsObject() const { return node && node->is_object(); }

QString Json::Text() const { return QString::fromStdString(Utf8()); }

std::string Json::Utf8() const {
  // Arrays and objects have no text of their own; `Serialize` is the way to get theirs.
  if (!node || node->is_structured()) return {};
  if (IsString()) return std::string(node->get_string().subview());
  // Fifteen digits hide the last-place error of the parser's decimal conversion.
  if (node->is_double()) return fmt::format("{:.15G}", node->get_double());
  return json::serialize(*node);
}

double Json::Double() const {
  if (IsNumber()) return node->to_number<double>();
  // A boolean is neither number nor string, so even true gives 0 here.
  return IsString() ? ReadDecimal(node->get_string().subview()) : 0;
}

int Json::Int() const { return Truncate<int>(Double()); }

std::int64_t Json::Int64() const {
  // A double holds whole numbers exactly only up to 2^53, so a stored 9007199254740993 is read
  // directly to keep its last digit.
  return node && node->is_int64() ? node->get_int64() : Truncate<std::int64_t>(Double());
}

bool Json::Bool() const {
  if (IsBool()) return node->get_bool();
  if (IsNull()) return false;
  const QString text = Text();
  // Arrays and objects have empty text and so count as false, whatever they contain.
  return !text.isEmpty() && text.trimmed().compare(u"false", Qt::CaseInsensitive) != 0;
}

std::string Json::Serialize() const { return node ? json::serialize(*node) : std::string(); }

}  // namespace piecemeal
