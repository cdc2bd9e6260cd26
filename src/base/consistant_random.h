#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace piecemeal {

/// Knuth's subtractive generator. One seed gives one sequence on every machine, which is what lets
/// all players compute the same scatter. Not for secrets.
class ConsistantRandom {
 public:
  explicit ConsistantRandom(std::int32_t _seed);

  /// In [0, 2147483647).
  std::int32_t Next();
  /// In [0, _maxValue). Throws `std::invalid_argument` when that is negative.
  std::int32_t Next(std::int32_t _maxValue);
  /// In [_minValue, _maxValue). Throws `std::invalid_argument` when they are in the wrong order.
  std::int32_t Next(std::int32_t _minValue, std::int32_t _maxValue);
  /// In [0, 1).
  double NextDouble() { return Sample(); }
  void NextBytes(std::span<std::uint8_t> _buffer);

 private:
  static constexpr std::int32_t MBIG = 2147483647;
  static constexpr std::int32_t MSEED = 161803398;
  static constexpr int STATE_SIZE = 55;
  static constexpr int LAG = 21;

  double Sample() { return Next() * (1.0 / MBIG); }

  /// Entry 0 is unused.
  std::array<std::int32_t, STATE_SIZE + 1> SeedArray{};
  int inext = 0;
  int inextp = LAG;
};

}  // namespace piecemeal
