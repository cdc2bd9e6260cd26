/*
 * Keeps a list of selected pieces in step with the `selected` flag on each piece. Brush and box
 * both go through `SelectPieceAndConnected`, which changes flag and list together for a whole
 * group. A stroke keeps the mode of its first hit until `EndPainting`. A box compares the pieces
 * inside it with those of its last update: newcomers are selected, and leavers are deselected.
 */
#include "engine/selection.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/picker.h"

namespace piecemeal {
namespace {

/// The radius of the brush, as a share of the camera's distance.
constexpr float BRUSH_SHARE = 0.1F;

/// Moves the nearer end of a span to the pointer, keeping the span at least 1 long. A pointer that
/// has just left the other end has crossed over, and that end is left behind where the span began.
void MoveNearerEdge(float& _min, float& _max, float _pointer, float _previous, bool _onDown) {
  if (std::abs(_pointer - _min) < std::abs(_pointer - _max)) {
    // The end that was last dragged holds exactly the previous pointer value, so equality tells
    // which one it was. With a span of 100 to 200 dragged by its end at 200, a pointer at 90 gives
    // 90 to 101.
    if (_previous == _max && !_onDown) _max = _min + 1;
    _min = std::min(_pointer, _max - 1);
  } else {
    if (_previous == _min && !_onDown) _min = _max - 1;
    _max = std::max(_pointer, _min + 1);
  }
}

}  // namespace

void Selection::SelectPieceAndConnected(Piece& _piece, bool _deselect) {
  if (_deselect) {
    if (!_piece.selected) return;
    for (Piece* member : *_piece.group) member->selected = false;
    // The flags of the whole group are cleared first, so one pass drops its members and keeps the
    // order of the rest.
    std::erase_if(selectedPieces, [](const Piece* _listed) { return !_listed->selected; });
    return;
  }
  const auto select = [this](Piece* _member) {
    if (!std::exchange(_member->selected, true)) selectedPieces.push_back(_member);
  };
  select(&_piece);
  std::ranges::for_each(*_piece.group, select);
}

void Selection::DeselectAllPieces() {
  for (Piece* piece : selectedPieces) piece->selected = false;
  selectedPieces.clear();
}

bool Selection::AttemptSelectPiece(glm::vec2 _screenPoint) {
  const std::optional<PieceHit> hit =
      Pick(grid, camera.Eye(), _screenPoint, [](const Piece&) { return true; });
  if (!hit || !hit->piece->IsOnTable() || hit->piece->reserved) return false;

  if (!IsPainting())
    selectionMode = hit->piece->selected ? SelectionMode::DESELECTING : SelectionMode::SELECTING;
  const bool select = selectionMode == SelectionMode::SELECTING;
  // A piece already in the wanted state ends the dab here, before its surroundings are searched.
  if (hit->piece->selected == select) return true;

  SelectPieceAndConnected(*hit->piece, !select);
  const glm::vec3 middle = grid.Pivot(*hit->piece);
  const float radius = camera.ZoomDistance() * BRUSH_SHARE;
  for (Piece* piece : grid.Pieces()) {
    if (piece->IsOnTable() && piece->selected != select &&
        glm::distance(grid.Pivot(*piece), middle) <= radius) {
      SelectPieceAndConnected(*piece, !select);
    }
  }
  return true;
}

void Selection::UpdateSelectionBox(glm::vec2 _screenPoint, bool _onDown) {
  if (!selectionBox) {
    prevSelectionBoxPoint = _screenPoint;
    selectionBox = {_screenPoint, _screenPoint + 1.0F};
    prevBoxedPieces.clear();
  }
  SceneRectangle box = *selectionBox;
  for (const int axis : {0, 1}) {
    MoveNearerEdge(box.min[axis], box.max[axis], _screenPoint[axis], prevSelectionBoxPoint[axis],
                   _onDown);
  }
  if (box == *selectionBox) return;
  selectionBox = box;
  prevSelectionBoxPoint = _screenPoint;
  SelectBoxedPieces(box);
}

void Selection::HideSelectionBox() {
  if (std::exchange(selectionBox, std::nullopt)) hooks.PiecesSelectedHandler();
}

void Selection::SelectBoxedPieces(const SceneRectangle& _box) {
  std::unordered_set<Piece*> boxedPieces;
  std::unordered_set<const PieceList*> boxedGroups;
  for (Piece* piece : grid.Pieces()) {
    if (!piece->IsOnTable()) continue;
    const glm::vec3 at = camera.Eye().WorldToScreenPoint(grid.Pivot(*piece));
    const bool inside = at.z > 0 && at.x > _box.min.x && at.x < _box.max.x && at.y > _box.min.y &&
                        at.y < _box.max.y;
    if (!inside) continue;
    boxedPieces.insert(piece);
    boxedGroups.insert(piece->group.get());
    // A piece that was inside at the last update and has been deselected since is not picked up
    // again while it stays inside.
    if (!piece->selected && !prevBoxedPieces.contains(piece))
      SelectPieceAndConnected(*piece, false);
  }
  for (Piece* piece : prevBoxedPieces) {
    // Deselecting one member deselects its whole group, so a group is let go when the last of its
    // members has left the box.
    if (!boxedGroups.contains(piece->group.get())) SelectPieceAndConnected(*piece, true);
  }
  prevBoxedPieces = std::move(boxedPieces);
}

}  // namespace piecemeal
