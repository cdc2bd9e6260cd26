#pragma once

#include <QSize>
#include <array>

namespace piecemeal {

inline constexpr std::size_t NUM_PIECES_OPTIONS = 13;

/// The grids (pieces across and down) that a picture of this size can be cut into, from about ten
/// pieces to about two thousand. They are chosen by the picture's shape, so that the pieces come
/// out nearly square.
std::array<QSize, NUM_PIECES_OPTIONS> DetermineNumPiecesOptions(int _width, int _height);

/// The round number that a box would print: 1000 for a grid of 1020.
int ShownPieceCount(QSize _grid);

}  // namespace piecemeal
