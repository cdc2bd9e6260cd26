#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"
#include "engine/scatter.h"

namespace piecemeal {

/// The table as JSON text. It lists only the pieces that differ from a default: on their scatter
/// spots while less than half the puzzle is placed, on the board from then on.
[[nodiscard]] std::string WriteState(const PieceGrid& _grid, const Scatter& _scatter);

/// Restores a freshly built table. A text for another size changes nothing; one that names an
/// unknown piece is followed up to that name. Both give false.
bool ReadState(std::string_view _text, PieceGrid& _grid, const Scatter& _scatter, Board& _board);

}  // namespace piecemeal
