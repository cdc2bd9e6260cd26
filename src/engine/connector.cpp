/*
 * Decides what a dropped piece snaps to. `DropPiece` tries the board first, then the neighbours of
 * the piece and of its group, and lets the piece fall if nothing fits.
 * `EnforceAdjacentConnections` works the other way round: it is told which connections must exist
 * and moves pieces until they do. Both leave placing to the board and report the new number of
 * connections through the hooks.
 */
#include "engine/connector.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/log.h"
#include "engine/geometry.h"

namespace piecemeal {
namespace {

/// Divided by the longest side of the grid: about a fifth of a cell.
constexpr float PLACE_PRECISION = 0.4F;
// The limit itself still matches, in either direction.
constexpr float PIECE_PLACEMENT_ANGLE_SLOP = 25;
constexpr float DROP_FALL_SPEED = 0.3F;

bool AnglesMatch(float _angle0, float _angle1) {
  return std::abs(TurnBetween(_angle0, _angle1)) <= PIECE_PLACEMENT_ANGLE_SLOP;
}

}  // namespace

DropResult Connector::DropPiece(Piece& _dropPiece, glm::vec3 _dropVelocity, Snapping _snapping,
                                int _creditUserID) {
  const bool connected = Connect(_dropPiece, _snapping);
  if (connected) {
    hooks.ConnectedHandler(CountConnections(grid), _creditUserID);
  } else if (_dropPiece.IsMovable()) {
    // Keeps the sideways motion of the drop but replaces the vertical part with a steady fall.
    bodies.Throw(_dropPiece, {_dropVelocity.x, _dropVelocity.y, -DROP_FALL_SPEED});
    hooks.DroppedHandler(_dropPiece);
  }
  camera.UpdateBounds();
  // Placing a group doesn't check for the solved puzzle itself, so this has to follow `Connect`.
  board.CheckIfPuzzleSolved();
  return {connected, _dropPiece.IsPlaced(), GetNeighborConnections(grid, _dropPiece)};
}

void Connector::EnforceAdjacentConnections(Piece& _piece, Connections _wanted, int _creditUserID) {
  if (!_piece.IsPuzzlePiece()) return;
  const Connections present = GetNeighborConnections(grid, _piece);
  bool changed = false;
  for (const Side& side : SIDES) {
    Piece* neighbour = grid.PlaceToPiece(_piece.place + side.step);
    // Skips sides that aren't wanted, were already connected at the start, or lie where the grid
    // has no piece.
    if (!(_wanted.*side.flag) || present.*side.flag || neighbour == nullptr) continue;
    Log::Info(
        "EnforceAdjacentConnections() piece {} should be connected in {} direction to {} piece {} "
        "but wasn't.",
        _piece.name, side.name, neighbour->IsPlaced() ? "placed" : "non-placed", neighbour->name);
    Fetch(_piece, *neighbour);
    changed = true;
  }
  // Reported once, after all sides are done, however many were mended.
  if (changed) hooks.ConnectedHandler(CountConnections(grid), _creditUserID);
}

bool Connector::PieceInPlace(const Piece& _piece) const {
  return AnglesMatch(_piece.angle, 0) &&
         CloseEnough(grid.PiecePosition(_piece.place), _piece.position);
}

bool Connector::PositionedToConnect(const Piece& _piece0, const Piece& _piece1) const {
  // The offset is that of upright pieces, so it is turned by the angle at which the pair lies on
  // the table.
  const glm::vec3 expected = Rotation(_piece1.angle) * grid.OffsetBetween(_piece0, _piece1);
  return CloseEnough(_piece1.position - _piece0.position, expected) &&
         AnglesMatch(_piece0.angle, _piece1.angle);
}

// Height is ignored, as the parameters take just x and y. On a grid whose longest side is 20, the
// distance must be below 0.4 / 20 = 0.02.
bool Connector::CloseEnough(glm::vec2 _vec0, glm::vec2 _vec1) const {
  return glm::distance(_vec0, _vec1) * grid.LongestSide() < PLACE_PRECISION;
}

bool Connector::Connect(Piece& _piece, Snapping _snapping) {
  if (_snapping == Snapping::NONE || !_piece.IsOnTable()) return false;
  if (_snapping == Snapping::NEIGHBOURS_AND_BOARD && PieceInPlace(_piece)) {
    board.PlacePieceAndConnected(_piece);
    return true;
  }
  if (!outsideSnapping) return false;
  // The search ends with the first snap, which is also the first change to the list.
  return AttemptToConnectToNeighbors(_piece) ||
         std::ranges::any_of(*_piece.group, [this](Piece* _member) {
           return AttemptToConnectToNeighbors(*_member);
         });
}

// Joins the piece to all loose neighbours that lie right for it. Placed ones are passed over,
// because they can be met only through the board.
bool Connector::AttemptToConnectToNeighbors(Piece& _pieceToConnect) {
  PieceList candidates;
  for (const Side& side : {Side::LEFT, Side::RIGHT, Side::UP, Side::DOWN}) {
    Piece* neighbour = grid.PlaceToPiece(_pieceToConnect.place + side.step);
    if (neighbour == nullptr || neighbour->IsPlaced() || neighbour->group == _pieceToConnect.group)
      continue;
    if (PositionedToConnect(_pieceToConnect, *neighbour)) candidates.push_back(neighbour);
  }
  if (candidates.empty()) return false;

  // Every candidate was tested before this point, while nothing had moved yet.
  for (const Piece* candidate : candidates) MergeGroups(_pieceToConnect, *candidate);
  // The first candidate sets the alignment: the piece moves to it, and then the merged group, with
  // any further candidates, is lined up with the piece.
  PositionPieceRelativeToPiece(grid, *candidates.front(), _pieceToConnect);
  PositionConnectedPiecesRelativeToPiece(grid, _pieceToConnect);
  hooks.SnappedOutsideHandler(_pieceToConnect);
  return true;
}

/// Two pieces of which one is placed can meet only on the board.
void Connector::Fetch(Piece& _piece, Piece& _neighbour) {
  if (_piece.IsPlaced() || _neighbour.IsPlaced()) {
    // The loose one of the two goes to the board and takes its group along.
    board.PlacePieceAndConnected(_piece.IsPlaced() ? _neighbour : _piece);
    board.CheckIfPuzzleSolved();
    return;
  }
  PositionPieceRelativeToPiece(grid, _piece, _neighbour);
  PositionConnectedPiecesRelativeToPiece(grid, _neighbour);
  // The neighbour now lies exactly right, so the ordinary search finds it and merges the groups.
  AttemptToConnectToNeighbors(_piece);
}

}  // namespace piecemeal
