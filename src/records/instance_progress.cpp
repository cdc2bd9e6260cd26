/*
 * Derives an instance's piece count from its grid and, from that count, how far it has been
 * solved.
 */
#include "records/instance_progress.h"

#include <algorithm>

#include "records/puzzle_instance_info.h"

namespace piecemeal {

std::int64_t CountPieces(const PuzzleInstanceInfo& _instanceInfo) {
  // Widened before multiplying, as the product of two ints may not fit in an int.
  return std::int64_t{_instanceInfo.width} * _instanceInfo.height;
}

float PlacedFraction(const PuzzleInstanceInfo& _instanceInfo) {
  const std::int64_t count = CountPieces(_instanceInfo);
  // Also keeps a zero count, as in a default record, out of the division.
  if (count <= 0) return 0;
  return std::clamp(static_cast<float>(_instanceInfo.num_pieces_placed) / static_cast<float>(count),
                    0.F, 1.F);
}

}  // namespace piecemeal
