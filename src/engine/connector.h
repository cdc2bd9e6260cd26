#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/groups.h"
#include "engine/piece_bodies.h"
#include "engine/table_camera.h"

namespace piecemeal {

/// What a dropped piece may connect to.
enum class Snapping : std::uint8_t { NONE, NEIGHBOURS, NEIGHBOURS_AND_BOARD };

/// Decides what becomes of a piece that is put down: it settles on the board, snaps to its
/// neighbours or slides on.
class Connector {
 public:
  Connector(PieceGrid& _grid, Board& _board, PieceBodies& _bodies, TableCamera& _camera,
            TableHooks& _hooks)
      : grid(_grid), board(_board), bodies(_bodies), camera(_camera), hooks(_hooks) {}

  /// The end of every move, local or replayed. The box never connects, and a placed piece stays as
  /// it is.
  DropResult DropPiece(Piece& _dropPiece, glm::vec3 _dropVelocity, Snapping _snapping,
                       int _creditUserID);
  /// Makes the connections that another player reported for a piece, by fetching the neighbours
  /// that it lacks here.
  void EnforceAdjacentConnections(Piece& _piece, Connections _wanted, int _creditUserID);

  /// Nearly upright and close to its board position.
  [[nodiscard]] bool PieceInPlace(const Piece& _piece) const;
  /// Whether the two lie about as they would when joined.
  [[nodiscard]] bool PositionedToConnect(const Piece& _piece0, const Piece& _piece1) const;

  /// Whether pieces join on the table, away from the board.
  bool outsideSnapping = true;

 private:
  [[nodiscard]] bool CloseEnough(glm::vec2 _vec0, glm::vec2 _vec1) const;
  bool Connect(Piece& _piece, Snapping _snapping);
  bool AttemptToConnectToNeighbors(Piece& _pieceToConnect);
  void Fetch(Piece& _piece, Piece& _neighbour);

  PieceGrid& grid;
  Board& board;
  PieceBodies& bodies;
  TableCamera& camera;
  TableHooks& hooks;
};

}  // namespace piecemeal
