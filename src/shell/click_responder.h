#pragma once

#include <QPointF>
#include <limits>

namespace piecemeal {

class Device;
class FrameClock;

class ClickResponderListener {
 public:
  virtual ~ClickResponderListener() = default;

  virtual void ClickHandler(QPointF _position) = 0;
  virtual void DoubleClickHandler(QPointF _position) = 0;
};

/// Tells taps and double taps from holds and drags. Its owner reports presses and releases in
/// window pixels. A double tap is reported as a click and then a double click.
class ClickResponder {
 public:
  static constexpr double MAX_CLICK_DURATION = 0.4;
  static constexpr double MAX_DOUBLE_CLICK_INTERVAL = 0.6;
  /// As a share of the screen's width.
  static constexpr double MAX_CLICK_DISTANCE = 0.01;

  ClickResponder(const FrameClock& _clock, const Device& _device)
      : clock(_clock), device(_device) {}

  void SetListener(ClickResponderListener* _listener) { listener = _listener; }
  void OnPointerDown(QPointF _position);
  void OnPointerUp(QPointF _position);

 private:
  static constexpr double NEVER = -std::numeric_limits<double>::infinity();

  const FrameClock& clock;
  const Device& device;
  ClickResponderListener* listener = nullptr;
  double pointerDownTime = NEVER;
  double prevClickTime = NEVER;
  QPointF pointerDownPosition;
};

}  // namespace piecemeal
