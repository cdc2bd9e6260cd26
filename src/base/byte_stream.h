#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace piecemeal {

/// Builds a binary message. Numbers go most significant byte first.
class ByteWriter {
 public:
  template <std::unsigned_integral T>
  ByteWriter& Number(T _value) {
    for (size_t i = sizeof(T); i-- > 0;)
      bytes.push_back(static_cast<char>(_value >> (i * CHAR_BIT)));
    return *this;
  }

  template <size_t N>
  ByteWriter& Array(const std::array<unsigned char, N>& _value) {
    bytes.append(_value.begin(), _value.end());
    return *this;
  }

  /// A 16-bit length and then the bytes.
  ByteWriter& Text(std::string_view _value) {
    _value = _value.substr(0, UINT16_MAX);
    return Number(static_cast<uint16_t>(_value.size())).Rest(_value);
  }

  /// Bytes without a length, which therefore must come last.
  ByteWriter& Rest(std::string_view _value) {
    bytes.append(_value);
    return *this;
  }

  std::string Take() { return std::move(bytes); }

 private:
  std::string bytes;
};

/// Reads what a `ByteWriter` wrote. Reading past the end yields zeros and clears `Ok`, so a caller
/// reads all its fields and checks once.
class ByteReader {
 public:
  explicit ByteReader(std::string_view _bytes) : rest(_bytes) {}

  template <std::unsigned_integral T>
  T Number() {
    uint64_t value = 0;
    for (const char byte : Next(sizeof(T)))
      value = value << CHAR_BIT | static_cast<unsigned char>(byte);
    return static_cast<T>(value);
  }

  template <size_t N>
  std::array<unsigned char, N> Array() {
    std::array<unsigned char, N> value{};
    std::ranges::copy(Next(N), value.begin());
    return value;
  }

  std::string_view Text() { return Next(Number<uint16_t>()); }
  std::string_view Rest() { return Next(rest.size()); }

  [[nodiscard]] bool Ok() const { return ok; }

 private:
  std::string_view Next(size_t _size) {
    ok = ok && _size <= rest.size();
    if (!ok) return {};
    const std::string_view next = rest.substr(0, _size);
    rest.remove_prefix(_size);
    return next;
  }

  std::string_view rest;
  bool ok = true;
};

/// C libraries take bytes as `unsigned char`.
inline const unsigned char* AsBytes(std::string_view _text) {
  return reinterpret_cast<const unsigned char*>(_text.data());
}
inline unsigned char* AsWritableBytes(std::string& _text) {
  return reinterpret_cast<unsigned char*>(_text.data());
}

}  // namespace piecemeal
