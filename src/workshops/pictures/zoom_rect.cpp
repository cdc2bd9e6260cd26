/*
 * Turns mouse, touch, wheel and key input into a scale and a position for some content inside a
 * view. Update() first asks the Follow methods for the point being dragged, then lets the content
 * follow it, glide on or spring back. Dragging is measured in normalized content points, so it
 * works alike at any zoom. Moves go through MoveBy(), which refreshes the out-of-bounds state that
 * the next steps rely on. A scale of 0 means nothing to show, and Update() then stops before
 * anything is divided by the content's size.
 */
#include "workshops/pictures/zoom_rect.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "base/frame_clock.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "shell/screen_layout.h"
#include "shell/shell.h"

namespace piecemeal {

namespace {

/// Normalized points that are closer than this count as the same.
constexpr double LEAST_DRAG = 0.001;
constexpr double RUBBER_STIFFNESS = 50;
// The share of the way to its new value that the drag's lag covers at each bounds check; 1 would
// make the rubber band jerk.
constexpr double RUBBER_SMOOTHING = 0.2;
/// Without it, springing back would slow down for ever and never arrive.
constexpr double LEAST_SPRING_STEP = 0.1;

// Began is left out, because a finger's first frame sets the anchor of a drag and does not move
// anything yet.
bool IsDown(const Touch& _touch) {
  return _touch.phase == TouchPhase::Moved || _touch.phase == TouchPhase::Stationary;
}

}  // namespace

ZoomRect::ZoomRect(Shell& _shell) : shell(_shell), input(_shell.platform.input) {}

void ZoomRect::SetView(const QRectF& _view) {
  // The position is relative to the view, so a view that only moves keeps its zoom and pan.
  if (std::exchange(view, _view).size() != _view.size()) SetToDefaultView();
}

void ZoomRect::SetContentRefSize(QSize _contentRefSize) {
  contentRefSize = {_contentRefSize.width(), _contentRefSize.height()};
  SetToDefaultView();
}

void ZoomRect::SetToDefaultView() {
  scale = DefaultContentScale();
  // Needs the new scale, which ContentSize() uses. Content of 401 by 301 in a view of 800 by 600
  // gets scale 2, so it measures 802 by 602 and lies at (-1, -1).
  position = (ViewSize() - ContentSize()) / 2.0;
  panning = PanningType::NONE;
  prevPanTime.reset();
  CheckViewAgainstBounds();
  emit changed();
}

double ZoomRect::DefaultContentScale() const {
  if (view.isEmpty() || contentRefSize.x <= 0 || contentRefSize.y <= 0) return 0;
  // A pixel more than an exact fit leaves no seam at the view's edge.
  const Vector fit = ViewSize() / glm::max(contentRefSize - 1.0, 1.0);
  // The smaller ratio keeps the whole content visible: 1601 by 301 in 800 by 600 gives 0.5 and 2,
  // and 0.5 is taken.
  return std::min(fit.x, fit.y);
}

QRectF ZoomRect::Content() const {
  return {position.x, position.y, ContentSize().x, ContentSize().y};
}

void ZoomRect::Update() {
  if (scale <= 0) return;
  const QRectF before = Content();
  const std::vector<Touch>& touches = input.Touches();

  std::optional<Vector> targetPoint = FollowMouse();
  if (touches.size() == 1) targetPoint = FollowFinger(touches[0]);
  if (touches.size() == 2) targetPoint = FollowPinch(touches[0], touches[1]);
  FollowWheelAndKeys();
  if (touches.empty() && !input.Held(MouseButton::Left)) panning = PanningType::NONE;

  if (targetPoint) {
    Drag(*targetPoint);
  } else if (!viewOutOfBounds) {
    Glide();
  }
  // Content that is still held by a pointer stays out of bounds; it springs back once the drag has
  // ended.
  if (viewOutOfBounds && panning == PanningType::NONE) SpringBack();
  if (Content() != before) emit changed();
}

std::optional<ZoomRect::Vector> ZoomRect::FollowMouse() {
  const Vector point = GetNormalizedContentPoint(input.PointerPosition());
  if (MousePressedOnView()) {
    prevTargetPoint = panStartPoint = point;
    panning = PanningType::MOUSE;
  }
  if (panning != PanningType::MOUSE || !input.Held(MouseButton::Left)) return std::nullopt;
  return point;
}

std::optional<ZoomRect::Vector> ZoomRect::FollowFinger(const Touch& _touch) {
  const Vector point = GetNormalizedContentPoint(_touch.position);
  // When one finger of a pinch lifts, the anchor passes from the midpoint to the finger that is
  // left. Without this the content would jump by the distance between them.
  if (panning == PanningType::TWO_TOUCH || BeganOnView(_touch)) {
    panStartPoint = point;
    panning = PanningType::ONE_TOUCH;
    return std::nullopt;
  }
  if (panning != PanningType::ONE_TOUCH || !IsDown(_touch)) return std::nullopt;
  return point;
}

std::optional<ZoomRect::Vector> ZoomRect::FollowPinch(const Touch& _first, const Touch& _second) {
  const Vector point = GetNormalizedContentPoint((_first.position + _second.position) / 2.F);
  // Two fingers can be reported at the very same place.
  const double distance = std::max(glm::distance(_first.position, _second.position), 1.F);
  if (panning == PanningType::ONE_TOUCH || BeganOnView(_first) || BeganOnView(_second)) {
    panStartPoint = point;
    startContentScale = scale;
    startTouchDistance = distance;
    panning = PanningType::TWO_TOUCH;
    return std::nullopt;
  }
  if (panning != PanningType::TWO_TOUCH || !(IsDown(_first) || IsDown(_second)))
    return std::nullopt;
  // Measured from the start of the pinch, so clamping in one frame does not distort the next.
  // Fingers that go from 100 to 120 pixels apart give 1.2 times the starting scale.
  ResizeContentAroundNormalizedPoint(startContentScale * distance / startTouchDistance,
                                     panStartPoint);
  return point;
}

void ZoomRect::FollowWheelAndKeys() {
  const double keyStep = shell.clock.UnscaledDeltaTime() * KEYBOARD_ZOOM_SPEED;
  // Over a panel, the wheel is meant for the panel.
  double growth = input.IsPointerOverUI() ? 0 : input.MouseScroll() * SCROLL_WHEEL_ZOOM_SPEED;
  // A held arrow key overrides the wheel, and Down wins over Up. A frame of 0.02 seconds gives a
  // growth of 0.03, so the scale is multiplied by 1.03.
  if (input.Held(Key::UpArrow)) growth = keyStep;
  if (input.Held(Key::DownArrow)) growth = -keyStep;
  if (growth == 0) return;
  const Vector centre = (ViewSize() / 2.0 - position) / ContentSize();
  ResizeContentAroundNormalizedPoint(scale * (1 + growth), centre);
}

void ZoomRect::Drag(Vector _targetPoint) {
  const Vector moved = glm::abs(_targetPoint - prevTargetPoint);
  const double deltaTime = shell.clock.UnscaledDeltaTime();
  // A mouse held still within bounds does not renew prevPanTime, so after PAN_CONTINUE_PERIOD at
  // rest there is no glide on release. The time check also guards the division below.
  if (std::max(moved.x, moved.y) <= LEAST_DRAG || deltaTime <= 0) return;

  // The content follows the pointer, which brings the point under it back to panStartPoint, so
  // this is one frame's travel and not the whole drag. From 0.4 to 0.5 on content 802 wide, it
  // moves 80.2 units.
  const Vector step = _targetPoint - panStartPoint - outOfBoundsCompensation;
  MoveBy(step * ContentSize());
  prevPanRate = step / deltaTime;
  prevPanTime = shell.clock.UnscaledTime();
}

void ZoomRect::Glide() {
  if (!prevPanTime) return;
  const double remaining = PAN_CONTINUE_PERIOD - (shell.clock.UnscaledTime() - *prevPanTime);
  if (remaining > 0) {
    // The speed fades evenly to nothing. At a rate of 2 it starts at one content width a second,
    // and is down to half of that after 0.25 seconds.
    MoveBy(remaining * prevPanRate * shell.clock.UnscaledDeltaTime() * ContentSize());
  } else {
    prevPanTime.reset();
  }
}

void ZoomRect::SpringBack() {
  // An overshoot of 75 gives a pull of -0.5, or 500 units a second back. An axis that is in bounds
  // has a pull of 0 and stays put.
  const Vector pull = glm::clamp(-outOfBoundsAmount / VIEW_MAX_OUT_OF_BOUNDS, -1.0, 1.0);
  MoveBy(pull * CAMERA_MAX_PAN_SPEED * shell.clock.UnscaledDeltaTime() +
         glm::sign(pull) * LEAST_SPRING_STEP);
}

void ZoomRect::MoveBy(Vector _distance) {
  position += _distance;
  CheckViewAgainstBounds();
}

void ZoomRect::ResizeContentAroundNormalizedPoint(double _scale, Vector _anchor) {
  const Vector before = ContentSize();
  const double least = DefaultContentScale();
  scale = std::clamp(_scale, least, least * MAX_CONTENT_SCALE_MULTIPLIER);
  // Keeps the anchor where it is on the screen. Growing from 802 to 882.2 wide around 0.5 moves
  // the left edge from -1 to -41.1, and the middle stays at 400.
  MoveBy((before - ContentSize()) * _anchor);
}

void ZoomRect::CheckViewAgainstBounds() {
  // In bounds means that the view's centre is still on the content.
  const Vector centre = ViewSize() / 2.0;
  // For a view 800 wide and content 802 wide, positions from -402 to 400 are in bounds, so 430 is
  // over by 30.
  outOfBoundsAmount = position - glm::clamp(position, centre - ContentSize(), centre);
  viewOutOfBounds = outOfBoundsAmount != Vector();
  outOfBoundsCompensation =
      viewOutOfBounds ? glm::mix(outOfBoundsCompensation,
                                 RubberDelta(outOfBoundsAmount) / ContentSize(), RUBBER_SMOOTHING)
                      : Vector();
}

ZoomRect::Vector ZoomRect::RubberDelta(Vector _overStretching) const {
  // In a view 800 wide, an overshoot of 30 gives about 19.6 to hold back. The remainder, here
  // 10.4, approaches a fiftieth of the view's width, or 16, however far the pull goes.
  return _overStretching -
         _overStretching / (glm::abs(_overStretching) * RUBBER_STIFFNESS / view.width() + 1.0);
}

bool ZoomRect::MousePressedOnView() const {
  return input.Pressed(MouseButton::Left) && !input.IsPointerOverUI() &&
         view.contains(OnCanvas(input.PointerPosition()));
}

bool ZoomRect::BeganOnView(const Touch& _touch) const {
  return _touch.phase == TouchPhase::Began && !_touch.overUI &&
         view.contains(OnCanvas(_touch.position));
}

QPointF ZoomRect::OnCanvas(glm::vec2 _screenPoint) const {
  // Screen points count y from the bottom, so it is flipped while still in screen units. With a
  // height of 1080 and a factor of 2, (200, 1000) becomes (100, 40).
  return QPointF(_screenPoint.x, shell.screen.Height() - double{_screenPoint.y}) /
         shell.screen.ScaleFactor();
}

ZoomRect::Vector ZoomRect::GetNormalizedContentPoint(glm::vec2 _screenPoint) const {
  const QPointF inView = OnCanvas(_screenPoint) - view.topLeft();
  // Gives values below 0 or above 1 for a point beside the content. The scale must be above 0
  // here.
  return (Vector(inView.x(), inView.y()) - position) / ContentSize();
}

}  // namespace piecemeal
