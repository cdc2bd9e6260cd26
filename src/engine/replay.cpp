/*
 * Repeats a reported drop by sending the piece to the reported position and then bringing this
 * table to the reported outcome. Both kinds of move first finish the sends around the pieces, then
 * release the reservation, and only then ask whether the piece can be moved. A single drop hands
 * its result to EnforceOutcome as the step after the send, while a selection goes without snapping
 * and without a result.
 */
#include "engine/replay.h"

#include "base/log.h"

namespace piecemeal {
namespace {

/// Snapping may have carried the piece to within reach of its place; it settles only if it did so
/// for its player.
Snapping SnappingFor(const DropResult& _result) {
  if (!_result.connected) return Snapping::NONE;
  return _result.inPlace ? Snapping::NEIGHBOURS_AND_BOARD : Snapping::NEIGHBOURS;
}

}  // namespace

void Replay::DuplicateMove(Piece& _piece, const ReportedDrop& _drop, const DropResult& _result,
                           int _creditUserID) {
  // A short glide would overtake a long one that came before it, and the two would then connect
  // differently.
  sends.FinishAround(_piece);
  // Comes before the test below, so that a piece which can no longer be moved still loses its
  // reservation.
  reservations.UnreservePiece(_piece);
  if (!_piece.IsMovable()) return;
  if (_piece.AnyInGroup(&Piece::held)) {
    if (!_result.connected) return;
    hand.DeactivateActivePiece();
  }

  // For a piece that ends in place the connections are made before the send and credited to
  // nobody. Otherwise EnforceOutcome makes them afterwards, with the credit.
  if (_result.inPlace) connector.EnforceAdjacentConnections(_piece, _result.connections, NO_USER);
  // The offset counts from the current position, so it is right only after earlier sends have
  // finished. The last step keeps a reference to the piece, which must therefore outlive the send.
  sends.SendPiece({.piece = &_piece,
                   .offset = _drop.position - _piece.position,
                   .endAngle = _drop.angle,
                   .dropVelocity = _drop.dropVelocity,
                   .snapping = SnappingFor(_result),
                   .creditUserID = _creditUserID,
                   .afterwards = [this, &_piece, _result, _creditUserID] {
                     EnforceOutcome(_piece, _result, _creditUserID);
                   }});
}

void Replay::DuplicateMoveSelected(const PieceList& _selectedPieces, Piece& _referencePiece,
                                   const ReportedDrop& _drop) {
  for (const Piece* piece : OnePerGroup(_selectedPieces)) sends.FinishAround(*piece);
  reservations.UnreservePiece(_referencePiece);
  if (!_referencePiece.IsMovable()) return;

  // One offset serves all groups, which keeps the layout of the selection.
  const glm::vec3 offset = _drop.position - _referencePiece.position;
  // One piece stands for its group, since sending two members would move the same group twice.
  for (Piece* piece : OnePerGroup(_selectedPieces)) {
    sends.SendPiece({.piece = piece,
                     .offset = offset,
                     .endAngle = piece->angle,
                     .dropVelocity = _drop.dropVelocity,
                     .snapping = Snapping::NONE});
  }
}

void Replay::EnforceOutcome(Piece& _piece, const DropResult& _result, int _creditUserID) {
  if (!_result.inPlace) {
    connector.EnforceAdjacentConnections(_piece, _result.connections, _creditUserID);
  } else if (_piece.IsOnTable()) {
    // The send was meant to snap the piece onto the board. If it is still on the table, it is
    // placed directly, and the solved check and the connection hook follow here.
    board.PlacePieceAndConnected(_piece);
    board.CheckIfPuzzleSolved();
    hooks.ConnectedHandler(CountConnections(grid), _creditUserID);
    Log::Info("DuplicateMove() piece {} should be placed but wasn't.", _piece.name);
  }
}

}  // namespace piecemeal
