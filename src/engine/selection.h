#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "engine/table_camera.h"
#include "engine/table_hooks.h"

namespace piecemeal {

/// The pieces that the local player has selected, by painting over them or by drawing a box around
/// them. A group is selected as a whole.
class Selection {
 public:
  Selection(PieceGrid& _grid, const TableCamera& _camera, TableHooks& _hooks)
      : grid(_grid), camera(_camera), hooks(_hooks) {}

  void SelectPieceAndConnected(Piece& _piece, bool _deselect);
  void DeselectAllPieces();
  /// In the order in which they were selected.
  [[nodiscard]] PieceList GetSelectedPiecesList() const { return selectedPieces; }
  [[nodiscard]] int Count() const { return static_cast<int>(selectedPieces.size()); }

  /// One dab of the brush. The first piece that a stroke touches decides whether it selects or
  /// deselects. Returns whether there was a piece to select under the point.
  bool AttemptSelectPiece(glm::vec2 _screenPoint);
  [[nodiscard]] bool IsPainting() const { return selectionMode != SelectionMode::NONE; }
  void EndPainting() { selectionMode = SelectionMode::NONE; }

  /// Opens the box at a point, or moves its nearest corner there. `_onDown` marks a finger that has
  /// just come down.
  void UpdateSelectionBox(glm::vec2 _screenPoint, bool _onDown);
  /// Ends the box selection, if there is one, and reports it.
  void HideSelectionBox();
  [[nodiscard]] const std::optional<SceneRectangle>& Box() const { return selectionBox; }

  /// Whether a press paints the selection instead of picking a piece up.
  bool selectingPieces = false;

 private:
  enum class SelectionMode : std::uint8_t { NONE, SELECTING, DESELECTING };

  void SelectBoxedPieces(const SceneRectangle& _box);

  PieceGrid& grid;
  const TableCamera& camera;
  TableHooks& hooks;
  PieceList selectedPieces;
  SelectionMode selectionMode = SelectionMode::NONE;
  std::optional<SceneRectangle> selectionBox;
  glm::vec2 prevSelectionBoxPoint{};
  std::unordered_set<Piece*> prevBoxedPieces;
};

}  // namespace piecemeal
