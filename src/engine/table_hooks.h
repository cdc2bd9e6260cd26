#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/groups.h"
#include "engine/piece.h"

namespace piecemeal {

/// The user to credit for connections that are nobody's doing, such as those made by a sort.
constexpr int NO_USER = -1;

/// What became of a piece that was dropped.
struct DropResult {
  /// It settled on the board or snapped to a neighbour.
  bool connected = false;
  /// It is on the board.
  bool inPlace = false;
  Connections connections;

  bool operator==(const DropResult&) const = default;
};

/// What the table reports. The class that derives from `JigsawPuzzle` overrides the hooks it needs.
class TableHooks {
 public:
  virtual ~TableHooks() = default;

  /// At the end of each build.
  virtual void PuzzleStartHandler() {}
  /// For each piece the local player picks up; the main one is the piece under the pointer.
  virtual void ActivatePieceHandler(Piece& /*_piece*/, bool /*_mainActivePiece*/) {}
  /// Once the local player's drop is resolved. The result is all false for a selection of several
  /// pieces.
  virtual void DropActivePieceHandler(Piece& /*_activePiece*/, glm::vec3 /*_dropVelocity*/,
                                      bool /*_activeIsPiece*/, const DropResult& /*_result*/) {}
  /// For each piece that leaves the local player's hand.
  virtual void DeactivatePieceHandler(Piece& /*_piece*/, bool /*_mainActivePiece*/) {}
  /// When a piece, or the leading piece of a group, has turned upright over its place.
  virtual void PiecePlacedHandler(Piece& /*_piece*/) {}
  /// After a local drop that placed pieces. The progress is in percent.
  virtual void ProgressHandler(float /*_progressBeforeChange*/, float /*_progressAfterChange*/,
                               int /*_numPiecesPlaced*/) {}
  /// When a box selection ends.
  virtual void PiecesSelectedHandler() {}
  /// Once per build, whoever placed the last piece.
  virtual void PuzzleSolvedHandler(int /*_moves*/, int /*_seconds*/) {}
  /// When a piece snaps to a neighbour on the table.
  virtual void SnappedOutsideHandler(Piece& /*_piece*/) {}
  /// When a piece is dropped without connecting.
  virtual void DroppedHandler(Piece& /*_piece*/) {}
  /// When connections were made, with the new count for the whole puzzle.
  virtual void ConnectedHandler(int /*_totalConnected*/, int /*_creditUserID*/) {}
  /// When a press on the empty table is held still.
  virtual void ClickAndHoldHandler(glm::vec2 /*_screenPoint*/) {}
  /// After any short press, even one that moved.
  virtual void TapHandler() {}
  /// After a short right click that did not move.
  virtual void RightTapHandler() {}
  /// When a colour was sampled: sRGB, 0 to 1.
  virtual void SampleColorHandler(glm::vec3 /*_color*/) {}
};

/// What the table needs to know of the app around it.
class TableHost {
 public:
  virtual ~TableHost() = default;

  /// The table reads the pointer and moves its camera only while it is the page on show.
  [[nodiscard]] virtual bool IsPuzzlePageShown() const = 0;
  [[nodiscard]] virtual int LocalUserID() const = 0;
  /// The players in the open instance, the local one included.
  [[nodiscard]] virtual int MemberCount() const = 0;
  /// While it is on, a press draws a selection box.
  [[nodiscard]] virtual bool IsSelectModeOn() const = 0;
  virtual void SetSelectMode(bool _selectModeOn) = 0;
};

}  // namespace piecemeal
