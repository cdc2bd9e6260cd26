/*
 * Measures each release against the last press and passes on the short, nearly still ones as
 * clicks.
 */
#include "shell/click_responder.h"

#include <QLineF>

#include "base/frame_clock.h"
#include "platform/device.h"

namespace piecemeal {

void ClickResponder::OnPointerDown(QPointF _position) {
  pointerDownTime = clock.UnscaledTime();
  pointerDownPosition = _position;
}

void ClickResponder::OnPointerUp(QPointF _position) {
  const double now = clock.UnscaledTime();
  const double distance = QLineF(pointerDownPosition, _position).length();
  // On a screen 1000 pixels wide, a release 10 pixels away is already a drag.
  if (distance >= MAX_CLICK_DISTANCE * device.ScreenSize().width()) return;
  if (now - pointerDownTime > MAX_CLICK_DURATION) return;

  const bool second = now - prevClickTime <= MAX_DOUBLE_CLICK_INTERVAL;
  // Set after a double click too, so a third quick tap is another double click.
  prevClickTime = now;
  if (!listener) return;
  if (second) {
    listener->DoubleClickHandler(_position);
  } else {
    listener->ClickHandler(_position);
  }
}

}  // namespace piecemeal
