#pragma once

#include <QObject>
#include <QPointF>
#include <set>

#include <glm/vec2.hpp>

class QKeyEvent;
class QMouseEvent;
class QQuickWindow;
class QTouchEvent;

namespace piecemeal {

class Input;

/// Reports a window's mouse, touch and key events to `Input`, and tells it which of them are aimed
/// at a control rather than at the table. It only watches: the controls get their events as usual.
/// A key that a control makes use of is not reported.
class InputFeed : public QObject {
 public:
  InputFeed(QQuickWindow& _window, Input& _input);

 protected:
  bool eventFilter(QObject* _watched, QEvent* _event) override;

 private:
  void ReportMouse(const QMouseEvent& _event);
  void ReportTouches(const QTouchEvent& _event);
  void ReportKey(const QKeyEvent& _event);
  /// A press on the table takes the keyboard away from the chat box or button that had it. From a
  /// control that sets `yieldsToAnyPress`, so does a press on any other.
  void ReleaseKeyboard(QPointF _press, bool _overUI);
  bool IsOverUI(QPointF _point) const;
  glm::vec2 FromBottomLeft(QPointF _point) const;

  QQuickWindow& window;
  Input& input;
  std::set<int> fingersOnUI;
};

}  // namespace piecemeal
