/*
 * Keeps the members of a group in one shared list, so two pieces are joined when their `group`
 * pointers are equal. To move a group, one piece is placed first and the others are then laid out
 * from it by their offsets in the grid.
 */
#include "engine/groups.h"

#include <algorithm>
#include <tuple>

#include "engine/geometry.h"

namespace piecemeal {

void MergeGroups(Piece& _piece, const Piece& _other) {
  // This copy keeps the absorbed list alive. The loop reassigns its members' pointers, which could
  // otherwise free the list while it is being walked.
  const std::shared_ptr<PieceList> absorbed = _other.group;
  if (absorbed == _piece.group) return;
  for (Piece* member : *absorbed) {
    _piece.group->push_back(member);
    member->group = _piece.group;
  }
}

void PositionPieceRelativeToPiece(const PieceGrid& _grid, const Piece& _staticPiece,
                                  Piece& _pieceToMove) {
  const glm::vec2 offset = _grid.OffsetBetween(_staticPiece, _pieceToMove);
  _pieceToMove.position = _staticPiece.position + Rotation(_staticPiece.angle) * offset;
  _pieceToMove.angle = _staticPiece.angle;
}

void PositionConnectedPiecesRelativeToPiece(const PieceGrid& _grid, const Piece& _piece) {
  const Rotation rotation(_piece.angle);
  for (Piece* member : *_piece.group) {
    member->position = _piece.position + rotation * _grid.OffsetBetween(_piece, *member);
    member->angle = _piece.angle;
  }
}

void RotatePiece(const PieceGrid& _grid, Piece& _piece, float _angle) {
  const glm::vec3 pivot = _grid.Pivot(_piece);
  _piece.angle = NormalizeAngle(_piece.angle + _angle);
  // The new angle has moved the pivot, so the piece is shifted back by the difference before its
  // group is lined up.
  _piece.position += pivot - _grid.Pivot(_piece);
  PositionConnectedPiecesRelativeToPiece(_grid, _piece);
}

Connections GetNeighborConnections(const PieceGrid& _grid, const Piece& _piece) {
  Connections connections;
  for (const Side& side : SIDES) {
    const Piece* neighbour = _grid.PlaceToPiece(_piece.place + side.step);
    connections.*side.flag = neighbour != nullptr && neighbour->group == _piece.group;
  }
  return connections;
}

int CountConnections(const PieceGrid& _grid) {
  int count = 0;
  for (const Piece* piece : _grid.Pieces()) {
    // Looking only right and down counts each shared edge once: four joined pieces in a square
    // give 4.
    for (const Side& side : {Side::RIGHT, Side::DOWN}) {
      const Piece* neighbour = _grid.PlaceToPiece(piece->place + side.step);
      if (neighbour != nullptr &&
          (piece->IsPlaced() ? neighbour->IsPlaced() : neighbour->group == piece->group))
        ++count;
    }
  }
  return count;
}

bool IsFirstPieceInConnectedGroup(const Piece& _piece) {
  return _piece.IsInGroup() && std::ranges::none_of(*_piece.group, [&_piece](const Piece* _member) {
           return std::tie(_member->place.y, _member->place.x) <
                  std::tie(_piece.place.y, _piece.place.x);
         });
}

}  // namespace piecemeal
