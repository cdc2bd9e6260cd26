/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting one entry from
 * another and storing the result for later draws. Every kind of draw goes through `Next()` and
 * moves the same two indices, so players stay in step only if they make the same calls in the same
 * order. A range wider than 31 bits takes two steps instead of one.
 */
#include "base/consistant_random.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace piecemeal {
namespace {

/// Large seeds overflow, and the sequence depends on that wrapping around.
std::int32_t WrappingDifference(std::int32_t _a, std::int32_t _b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(_a) - static_cast<std::uint32_t>(_b));
}

}  // namespace

ConsistantRandom::ConsistantRandom(std::int32_t _seed) {
  const auto difference = [](std::int32_t _a, std::int32_t _b) {
    const std::int32_t value = WrappingDifference(_a, _b);
    return value < 0 ? value + MBIG : value;
  };
  const bool lowest = _seed == std::numeric_limits<std::int32_t>::min();
  // The lowest seed has no positive counterpart in 32 bits, so it counts as `MBIG`.
  std::int32_t mj = WrappingDifference(MSEED, lowest ? MBIG : std::abs(_seed));
  std::int32_t mk = 1;
  SeedArray[STATE_SIZE] = mj;
  for (int i = 1; i < STATE_SIZE; ++i) {
    // 21 and 55 share no factor, so the indices 21, 42, 8 and so on reach each entry from 1 to 54
    // once.
    const int ii = LAG * i % STATE_SIZE;
    SeedArray[ii] = mk;
    mk = difference(mj, mk);
    mj = SeedArray[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i <= STATE_SIZE; ++i) {
      SeedArray[i] = difference(SeedArray[i], SeedArray[1 + (i + 30) % STATE_SIZE]);
    }
  }
}

std::int32_t ConsistantRandom::Next() {
  // The indices run from 1 to 55 and then return to 1, which keeps entry 0 out of use.
  inext = inext % STATE_SIZE + 1;
  inextp = inextp % STATE_SIZE + 1;
  std::int32_t value = WrappingDifference(SeedArray[inext], SeedArray[inextp]);
  // `MBIG` itself would make `Sample` return 1, outside its range.
  if (value == MBIG) --value;
  if (value < 0) value += MBIG;
  return SeedArray[inext] = value;
}

std::int32_t ConsistantRandom::Next(std::int32_t _maxValue) {
  if (_maxValue < 0) throw std::invalid_argument("maxValue");
  return static_cast<std::int32_t>(Sample() * _maxValue);
}

std::int32_t ConsistantRandom::Next(std::int32_t _minValue, std::int32_t _maxValue) {
  if (_minValue > _maxValue) throw std::invalid_argument("minValue");
  const std::int64_t range = std::int64_t{_maxValue} - _minValue;
  if (range <= MBIG) return _minValue + Next(static_cast<std::int32_t>(range));

  // One value has only 31 bits; a second one gives it a sign.
  double value = Next();
  if (Next() % 2 == 0) value = -value;
  // The shift and division map -(MBIG - 1) to 0 and MBIG - 1 to just below 1.
  const double sample = (value + (MBIG - 1)) / (2.0 * MBIG - 1);
  return static_cast<std::int32_t>(_minValue +
                                   static_cast<std::int64_t>(sample * static_cast<double>(range)));
}

void ConsistantRandom::NextBytes(std::span<std::uint8_t> _buffer) {
  for (std::uint8_t& byte : _buffer) byte = static_cast<std::uint8_t>(Next());
}

}  // namespace piecemeal
