#pragma once

#include "engine/table_camera.h"

namespace piecemeal {

/// One frame of the lens following what the player looks at: the held piece, or else the middle of
/// the view. Returns the new focus distance.
[[nodiscard]] float FollowFocus(PieceGrid& _grid, const TableCamera& _camera,
                                const Piece* _activePiece, float _focalDistance, float _seconds);

}  // namespace piecemeal
