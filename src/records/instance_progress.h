#pragma once

#include <cstdint>

namespace piecemeal {

struct PuzzleInstanceInfo;

std::int64_t CountPieces(const PuzzleInstanceInfo& _instanceInfo);

/// The share of the instance's pieces that are in place: from 0 to 1, whatever the record says.
float PlacedFraction(const PuzzleInstanceInfo& _instanceInfo);

}  // namespace piecemeal
