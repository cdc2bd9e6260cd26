#pragma once

#include <deque>

#include "base/frame_clock.h"
#include "engine/connector.h"
#include "engine/quality.h"
#include "engine/selection.h"

namespace piecemeal {

/// The local player's hand: it picks up a piece with its group or with the whole selection, drags
/// it and throws it.
class Hand {
 public:
  static constexpr float MAX_DROPPED_PIECE_VELOCITY = 6;

  Hand(PieceGrid& _grid, TableCamera& _camera, Selection& _selection, Connector& _connector,
       const Board& _board, Score& _score, const Quality& _quality, TableHooks& _hooks,
       const TableHost& _host, const FrameClock& _clock)
      : grid(_grid),
        camera(_camera),
        selection(_selection),
        connector(_connector),
        board(_board),
        score(_score),
        quality(_quality),
        hooks(_hooks),
        host(_host),
        clock(_clock) {}

  /// Whether it can be picked up: not placed, not in another player's hand and not gliding.
  [[nodiscard]] static bool CanTake(const Piece& _piece);

  /// Picks up the topmost free piece, or the box, under a screen point. Returns whether anything is
  /// held afterwards.
  bool AttemptActivatePiece(glm::vec2 _position);
  /// The topmost piece on the table, or the box, under a screen point, even if another player holds
  /// it.
  [[nodiscard]] Piece* GetPieceAtPosition(glm::vec2 _position) const;

  /// Follows the pointer, and pans the view near the edges of the screen. Recorded steps make up
  /// the throw.
  void DragActivePiece(glm::vec2 _position, bool _recordDragVector);
  /// Lets go with a throw, resolves the drop and reports it.
  void DropActivePiece();
  /// Lets go of everything without a drop: nothing connects and nothing is reported to other
  /// players.
  void DeactivateActivePiece();
  /// Lets go of one piece, or of everything if the hand has hold of that piece's group.
  void LetGoOf(Piece& _piece);

  /// The piece, or the box, that the hand has hold of.
  [[nodiscard]] Piece* GetActivePiece() const { return activePiece; }
  /// Whether it is the held piece or in its group.
  [[nodiscard]] bool IsActive(const Piece& _object) const;
  /// The held piece if it may be turned, which a selection of several may not.
  [[nodiscard]] Piece* TurnablePiece() const;

 private:
  void ActivatePiece(Piece& _piece);
  void DeactivatePiece(Piece& _piece);
  [[nodiscard]] bool IsAgainstBox() const;
  void PanNearEdges(glm::vec2 _position);
  [[nodiscard]] glm::vec3 ThrowVelocity() const;

  PieceGrid& grid;
  TableCamera& camera;
  Selection& selection;
  Connector& connector;
  const Board& board;
  Score& score;
  const Quality& quality;
  TableHooks& hooks;
  const TableHost& host;
  const FrameClock& clock;

  Piece* activePiece = nullptr;
  /// Everything in the hand, the active piece included.
  PieceList heldPieces;
  /// The table point under the pointer at the last drag step.
  glm::vec3 activePoint{};
  std::deque<glm::vec3> prevDragVelocities;
};

}  // namespace piecemeal
