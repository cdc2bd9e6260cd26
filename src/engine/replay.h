#pragma once

#include "engine/hand.h"
#include "engine/reservations.h"
#include "engine/sends.h"

namespace piecemeal {

/// Where and how another player let go of a piece.
struct ReportedDrop {
  glm::vec3 position{};
  float angle = 0;
  glm::vec3 dropVelocity{};
};

/// Repeats other players' moves on this table, with the outcome that they had on theirs.
class Replay {
 public:
  Replay(const PieceGrid& _grid, Sends& _sends, Connector& _connector, Board& _board,
         Reservations& _reservations, Hand& _hand, TableHooks& _hooks)
      : grid(_grid),
        sends(_sends),
        connector(_connector),
        board(_board),
        reservations(_reservations),
        hand(_hand),
        hooks(_hooks) {}

  /// Replays the drop of one piece with its group, or of the box. If the local player holds any of
  /// the group, a move that connected takes it out of their hand and any other move is ignored.
  void DuplicateMove(Piece& _piece, const ReportedDrop& _drop, const DropResult& _result,
                     int _creditUserID);
  /// Replays the drop of a selection, which was held by `_referencePiece`.
  void DuplicateMoveSelected(const PieceList& _selectedPieces, Piece& _referencePiece,
                             const ReportedDrop& _drop);

 private:
  void EnforceOutcome(Piece& _piece, const DropResult& _result, int _creditUserID);

  const PieceGrid& grid;
  Sends& sends;
  Connector& connector;
  Board& board;
  Reservations& reservations;
  Hand& hand;
  TableHooks& hooks;
};

}  // namespace piecemeal
