#pragma once

#include <QObject>
#include <QRectF>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <glm/vec2.hpp>

namespace piecemeal {

class Input;
struct Shell;
struct Touch;

/// A view in which some content is dragged and zoomed with mouse, fingers and keys. A drag glides
/// on, and content that is pulled past the view's centre is held back and springs back.
///
/// Lengths are canvas units, with y downward. A normalized point runs from (0, 0) at the content's
/// top left to (1, 1) at its bottom right. The view's item must take no presses itself: a press
/// that any item takes counts as meant for that item.
class ZoomRect : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QRectF view READ View WRITE SetView NOTIFY changed)
  Q_PROPERTY(QRectF content READ Content NOTIFY changed)

 public:
  /// The default view, which fits the content, is also the smallest.
  static constexpr double MAX_CONTENT_SCALE_MULTIPLIER = 1.5;
  /// As shares of the scale: for each second, and for each notch.
  static constexpr double KEYBOARD_ZOOM_SPEED = 1.5;
  static constexpr double SCROLL_WHEEL_ZOOM_SPEED = 0.1;
  static constexpr double PAN_CONTINUE_PERIOD = 0.5;
  /// From this overshoot on, the content springs back at the full speed.
  static constexpr double VIEW_MAX_OUT_OF_BOUNDS = 150;
  static constexpr double CAMERA_MAX_PAN_SPEED = 1000;

  explicit ZoomRect(Shell& _shell);

  /// Where the view lies on the canvas. A new size brings back the default view.
  void SetView(const QRectF& _view);
  /// The content's own size, which is empty for none. Also brings back the default view.
  void SetContentRefSize(QSize _contentRefSize);
  void SetToDefaultView();

  /// Once a frame while the view is shown.
  void Update();

  /// Whether a press of this frame was on the view, and on no control that lies over it.
  bool MousePressedOnView() const;
  bool BeganOnView(const Touch& _touch) const;

  QRectF View() const { return view; }
  /// Relative to the view's top-left corner.
  QRectF Content() const;

 signals:
  void changed();

 private:
  using Vector = glm::dvec2;
  enum class PanningType { NONE, MOUSE, ONE_TOUCH, TWO_TOUCH };

  // Each gives the normalized point to which the content is being dragged in this frame, if it is.
  std::optional<Vector> FollowMouse();
  std::optional<Vector> FollowFinger(const Touch& _touch);
  std::optional<Vector> FollowPinch(const Touch& _first, const Touch& _second);
  void FollowWheelAndKeys();

  void Drag(Vector _targetPoint);
  void Glide();
  void SpringBack();
  void MoveBy(Vector _distance);
  void ResizeContentAroundNormalizedPoint(double _scale, Vector _anchor);
  void CheckViewAgainstBounds();
  Vector RubberDelta(Vector _overStretching) const;

  QPointF OnCanvas(glm::vec2 _screenPoint) const;
  Vector GetNormalizedContentPoint(glm::vec2 _screenPoint) const;
  Vector ViewSize() const { return {view.width(), view.height()}; }
  Vector ContentSize() const { return contentRefSize * scale; }
  double DefaultContentScale() const;

  Shell& shell;
  const Input& input;
  QRectF view;
  Vector contentRefSize{};
  /// 0 while there is no content or no room for it.
  double scale = 0;
  Vector position{};

  PanningType panning = PanningType::NONE;
  Vector panStartPoint{};
  Vector prevTargetPoint{};
  double startTouchDistance = 0;
  double startContentScale = 0;
  /// In normalized points a second.
  Vector prevPanRate{};
  /// When the drag last moved, for as long as that makes the content glide.
  std::optional<double> prevPanTime;

  bool viewOutOfBounds = false;
  Vector outOfBoundsAmount{};
  /// How far the content lags behind a drag that stretches the rubber band, as a normalized offset.
  Vector outOfBoundsCompensation{};
};

}  // namespace piecemeal
