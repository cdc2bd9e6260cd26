/*
 * Drives the sort menu and its two tool panels, of which at most one is current. Requests to open
 * a tool and clicks on the sort buttons first check that the marker is still there. Show() alone
 * changes the current panel and the tool flags, so the two cannot drift apart here. The sort
 * buttons leave the panel as it is and hand the work to the jigsaw.
 */
#include "play/scene/sort_menu.h"

#include "play/scene/qor_jigsaw.h"

namespace piecemeal {
namespace {

/// With nothing selected, a sort chooses among all pieces.
std::optional<PieceList> PiecesToSort(const Selection& _selection) {
  if (_selection.Count() == 0) return std::nullopt;
  return _selection.GetSelectedPiecesList();
}

}  // namespace

SortMenu::SortMenu(QorJigsaw& _jigsaw, Scheduler& _scheduler)
    : jigsaw(_jigsaw),
      sortPanel(_scheduler, true),
      sortByColorPanel(_scheduler, true),
      moveGroupPanel(_scheduler, true) {}

void SortMenu::OpenSortRequest(glm::vec3 _worldPoint) {
  jigsaw.marker.DisplayMarker(_worldPoint);
  if (current == nullptr) Show(&sortPanel);
}

void SortMenu::CloseSortRequest() {
  jigsaw.marker.HideMarker();
  jigsaw.selection.DeselectAllPieces();
  Show(nullptr);
}

void SortMenu::OpenSortByColorRequest() {
  if (HasMarker()) Show(&sortByColorPanel);
}

void SortMenu::OpenMoveGroupRequest() {
  if (HasMarker()) Show(&moveGroupPanel);
}

void SortMenu::OnClick_SortEdges() {
  if (HasMarker()) jigsaw.SortEdges(PiecesToSort(jigsaw.selection), true);
}

void SortMenu::OnClick_SortByColor() {
  if (HasMarker()) jigsaw.SortByColor(PiecesToSort(jigsaw.selection), colorSwatch, true);
}

void SortMenu::OnClick_SortBySection() {
  if (HasMarker()) jigsaw.SortBySection(PiecesToSort(jigsaw.selection), true);
}

void SortMenu::OnClick_MoveGroup() {
  if (HasMarker()) jigsaw.MoveGroup();
}

void SortMenu::SetColorSwatch(glm::vec3 _color) {
  colorSwatch = _color;
  emit colorSwatchChanged();
}

void SortMenu::Show(GUITransition* _panel) {
  // Set ahead of the early return, so that the flags match the panel even when it is already
  // current. The sort panel and null turn both tools off.
  jigsaw.colors.samplingColor = _panel == &sortByColorPanel;
  jigsaw.selection.selectingPieces = _panel == &moveGroupPanel;
  if (_panel == current) return;
  if (current != nullptr) current->FadeOut();
  current = _panel;
  if (current != nullptr) current->FadeIn();
}

bool SortMenu::HasMarker() const { return jigsaw.marker.Position().has_value(); }

}  // namespace piecemeal
