#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boost::json {
class value;
}

namespace piecemeal {

/// A node of a parsed JSON text. Reading never fails: a key or index that is not there gives a
/// missing node, and every node converts to every type. Nodes are cheap to copy and keep their
/// document alive.
class Json {
 public:
  static constexpr int MAX_DEPTH = 32;

  /// Takes trailing commas, and one stray character (one UTF-8 sequence, or else one byte) before
  /// an opening brace. A number beyond the range of a double reads as 0, as a text that is no
  /// number does.
  static std::optional<Json> Parse(std::string_view _text);

  /// A missing node.
  Json() = default;

  Json operator[](std::string_view _key) const;
  Json At(std::size_t _index) const;
  /// The number of elements or members.
  std::size_t Count() const;
  /// An array's elements, or an object's values, in order.
  std::vector<Json> Items() const;
  /// An object's keys and values, in order.
  std::vector<std::pair<std::string, Json>> Members() const;

  bool Exists() const { return node != nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  /// A string as it is, a number or boolean as written, "null" for null, otherwise empty.
  QString Text() const;
  std::string Utf8() const;
  /// The text read as a decimal number; 0 when it is none.
  double Double() const;
  float Float() const { return static_cast<float>(Double()); }
  /// `Double` truncated toward zero, and held within the type's range.
  int Int() const;
  std::int64_t Int64() const;
  /// False for false, null, a missing node, the empty text and "false" in any case with blanks
  /// around. So 0 is true.
  bool Bool() const;

  /// The node as standard JSON text; empty when missing.
  std::string Serialize() const;

 private:
  Json Child(const boost::json::value* _child) const;

  std::shared_ptr<const boost::json::value> node;
};

}  // namespace piecemeal
