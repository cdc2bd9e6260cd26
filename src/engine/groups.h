#pragma once

#include <array>

#include "engine/piece_grid.h"

namespace piecemeal {

/// Which of a piece's four neighbours in the picture are in its group.
struct Connections {
  bool up = false;
  bool right = false;
  bool down = false;
  bool left = false;

  bool operator==(const Connections&) const = default;
};

/// One side of a piece: the step to the neighbour there, and the flag that tells of it.
struct Side {
  const char* name;
  glm::ivec2 step;
  bool Connections::* flag;

  static const Side UP, RIGHT, DOWN, LEFT;
};
inline constexpr Side Side::UP{"up", {0, -1}, &Connections::up};
inline constexpr Side Side::RIGHT{"right", {1, 0}, &Connections::right};
inline constexpr Side Side::DOWN{"down", {0, 1}, &Connections::down};
inline constexpr Side Side::LEFT{"left", {-1, 0}, &Connections::left};
inline constexpr std::array SIDES{Side::UP, Side::RIGHT, Side::DOWN, Side::LEFT};

/// Appends the other piece's group to the piece's own. Nothing moves.
void MergeGroups(Piece& _piece, const Piece& _other);

/// Puts a piece exactly where it lies when joined to another.
void PositionPieceRelativeToPiece(const PieceGrid& _grid, const Piece& _staticPiece,
                                  Piece& _pieceToMove);
/// Lines the rest of its group up with a piece. Groups move by this alone, so they keep their shape
/// exactly.
void PositionConnectedPiecesRelativeToPiece(const PieceGrid& _grid, const Piece& _piece);
/// Turns a piece about its pivot, and its group with it.
void RotatePiece(const PieceGrid& _grid, Piece& _piece, float _angle);

[[nodiscard]] Connections GetNeighborConnections(const PieceGrid& _grid, const Piece& _piece);
/// The matched edges of the whole puzzle: between placed pieces, and within groups on the table.
[[nodiscard]] int CountConnections(const PieceGrid& _grid);
/// Whether the piece is in a group and comes first of its members in reading order.
[[nodiscard]] bool IsFirstPieceInConnectedGroup(const Piece& _piece);

}  // namespace piecemeal
