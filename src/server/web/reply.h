#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace piecemeal::server {

/// A JSON object under construction. Unlike the events that apps write, this is strict JSON with
/// real booleans, since the app reads a flag written as 0 as true.
class Reply {
 public:
  /// The start of every ordinary answer.
  static Reply Success() { return Reply().Text("success", "true"); }

  Reply& Text(std::string_view _key, std::string_view _value);
  Reply& Texts(std::string_view _key, std::span<const std::string> _values);
  Reply& Int(std::string_view _key, std::integral auto _value) {
    return Add(_key, std::to_string(_value));
  }
  Reply& Decimal(std::string_view _key, double _value);
  Reply& Flag(std::string_view _key, bool _value) { return Add(_key, _value ? "true" : "false"); }

  /// One text of ids separated by commas. Ids beyond what the app can read are left out.
  Reply& Ids(std::string_view _key, std::span<const int> _ids);

  Reply& Object(std::string_view _key, const Reply& _value) { return Add(_key, _value.Json()); }
  Reply& Objects(std::string_view _key, const std::vector<Reply>& _values);

  /// An array with the object that `_describe` makes of each item.
  Reply& Objects(std::string_view _key, const auto& _items, auto _describe) {
    std::vector<Reply> values;
    values.reserve(_items.size());
    for (const auto& item : _items) values.push_back(_describe(item));
    return Objects(_key, values);
  }

  std::string Json() const { return "{" + members + "}"; }

 private:
  Reply& Add(std::string_view _key, std::string_view _json);

  std::string members;
};

}  // namespace piecemeal::server
