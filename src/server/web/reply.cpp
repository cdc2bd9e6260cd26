/*
 * Builds a JSON object as text: each method renders its value, and `Add` appends it to the members
 * already there.
 */
#include "server/web/reply.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/json_writer.h"
#include "server/store/records.h"

namespace piecemeal::server {
namespace {

std::string Quoted(std::string_view _text) { return '"' + EscapeJson(_text) + '"'; }

std::string Array(const auto& _items, auto _toJson) {
  std::string json = "[";
  for (const auto& item : _items) {
    // A length above 1 means that something follows the opening bracket.
    if (json.size() > 1) json += ',';
    json += _toJson(item);
  }
  return json + ']';
}

}  // namespace

Reply& Reply::Text(std::string_view _key, std::string_view _value) {
  return Add(_key, Quoted(_value));
}

Reply& Reply::Texts(std::string_view _key, std::span<const std::string> _values) {
  return Add(_key, Array(_values, Quoted));
}

Reply& Reply::Decimal(std::string_view _key, double _value) {
  return Add(_key, fmt::to_string(_value));
}

Reply& Reply::Ids(std::string_view _key, std::span<const int> _ids) {
  // `first` must not be asked for more than there are, hence the minimum. Ids 3 and 7 become the
  // single text "3,7".
  const auto readable = _ids.first(std::min<std::size_t>(_ids.size(), MAX_LIST_LENGTH));
  return Text(_key, fmt::to_string(fmt::join(readable, ",")));
}

Reply& Reply::Objects(std::string_view _key, const std::vector<Reply>& _values) {
  return Add(_key, Array(_values, [](const Reply& _value) { return _value.Json(); }));
}

// `_json` goes in as it is, so it must be complete JSON already; only the key is quoted and
// escaped here.
Reply& Reply::Add(std::string_view _key, std::string_view _json) {
  if (!members.empty()) members += ',';
  members.append(Quoted(_key)).append(":").append(_json);
  return *this;
}

}  // namespace piecemeal::server
