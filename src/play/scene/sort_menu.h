#pragma once

#include <QColor>
#include <QObject>

#include <QtQml/qqmlregistration.h>
#include <glm/vec3.hpp>

#include "shell/gui_transition.h"

namespace piecemeal {

class QorJigsaw;

/// The menu that opens at a marker on the empty table. Two of its entries lead on to a panel and
/// turn the pointer into a tool: one samples a colour, the other paints a selection.
///
/// Another player's sort can close it at any moment, and its buttons can still be pressed while it
/// fades. Without the marker they do nothing.
class SortMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* sortPanel READ SortPanel CONSTANT)
  Q_PROPERTY(piecemeal::GUITransition* sortByColorPanel READ SortByColorPanel CONSTANT)
  Q_PROPERTY(piecemeal::GUITransition* moveGroupPanel READ MoveGroupPanel CONSTANT)
  Q_PROPERTY(QColor colorSwatch READ ColorSwatch NOTIFY colorSwatchChanged)

 public:
  SortMenu(QorJigsaw& _jigsaw, Scheduler& _scheduler);

  /// While a tool is on, this only moves the marker.
  void OpenSortRequest(glm::vec3 _worldPoint);
  /// Also puts the tools away and clears the selection.
  Q_INVOKABLE void CloseSortRequest();
  Q_INVOKABLE void OpenSortByColorRequest();
  Q_INVOKABLE void OpenMoveGroupRequest();

  Q_INVOKABLE void OnClick_SortEdges();
  Q_INVOKABLE void OnClick_SortByColor();
  Q_INVOKABLE void OnClick_SortBySection();
  Q_INVOKABLE void OnClick_MoveGroup();

  /// Whether the menu itself is on show, rather than nothing or one of the tools' panels.
  bool IsOpen() const { return current == &sortPanel; }

  GUITransition* SortPanel() { return &sortPanel; }
  GUITransition* SortByColorPanel() { return &sortByColorPanel; }
  GUITransition* MoveGroupPanel() { return &moveGroupPanel; }
  QColor ColorSwatch() const {
    return QColor::fromRgbF(colorSwatch.r, colorSwatch.g, colorSwatch.b);
  }
  void SetColorSwatch(glm::vec3 _color);

 signals:
  void colorSwatchChanged();

 private:
  /// Fades from the current panel to another, or to none, and switches the tools to match.
  void Show(GUITransition* _panel);
  bool HasMarker() const;

  QorJigsaw& jigsaw;
  GUITransition sortPanel;
  GUITransition sortByColorPanel;
  GUITransition moveGroupPanel;
  GUITransition* current = nullptr;
  glm::vec3 colorSwatch{1};
};

}  // namespace piecemeal
