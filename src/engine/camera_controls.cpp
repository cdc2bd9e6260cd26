#include "engine/camera_controls.h"

#include <glm/geometric.hpp>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

constexpr float KEYBOARD_ZOOM_SPEED = 8;
constexpr float RIGHT_MOUSE_ZOOM_SPEED = 0.75F;
/// One unit of zoom input takes the camera this share of the way down to the given height.
constexpr float ZOOM_SHARE = 0.1F;
constexpr float ZOOM_FLOOR = 0.1F;
/// Keeps a wild spin of the wheel from taking the camera through the table.
constexpr float MAX_ZOOM_INPUT = 9;

constexpr float KEYBOARD_TILT_SPEED = 50;
constexpr float RIGHT_MOUSE_TILT_SPEED = -4;

constexpr float CAMERA_MAX_PAN_SPEED = 20;
/// A pan step up to this long is never held back.
constexpr float SMALL_PAN_STEP = 0.1F;
/// As shares of the camera's distance: the least step that moves the view, and the least that makes
/// it glide on.
constexpr float PAN_THRESHOLD = 0.001F;
constexpr float FLING_THRESHOLD = 0.01F;
constexpr double PAN_CONTINUE_PERIOD = 0.25;

}  // namespace

void CameraControls::Update(bool _pointerDown, bool _gesturing) {
  // In the frame of the press, the movement is that which brought the pointer there.
  const bool dragging = input.Held(MouseButton::Right) && !input.Pressed(MouseButton::Right);
  const glm::vec2 rightDrag = dragging && !_pointerDown ? input.MouseMovement() : glm::vec2(0);
  Zoom(rightDrag);
  Tilt(rightDrag);
  if (!_gesturing) {
    PanByKeys();
    if (device.IsFullScreen()) PanAtScreenEdges();
  }

  if (const std::optional<glm::vec3> point = std::exchange(panPoint, std::nullopt)) {
    PanStep(*point);
  } else if (!camera.IsOutOfBounds()) {
    Glide();
  }
  if (camera.IsOutOfBounds() && !_gesturing)
    camera.SpringBack(CAMERA_MAX_PAN_SPEED, static_cast<float>(clock.DeltaTime()));
}

void CameraControls::Zoom(glm::vec2 _rightDrag) {
  // Over the chat, the wheel scrolls the log.
  const float wheel = input.IsPointerOverUI() ? 0 : input.MouseScroll();
  float zoom = wheel != 0 ? wheel : _rightDrag.y * RIGHT_MOUSE_ZOOM_SPEED;
  if (Held(Key::UpArrow)) zoom = KEYBOARD_ZOOM_SPEED * FrameSeconds();
  if (Held(Key::DownArrow)) zoom = -KEYBOARD_ZOOM_SPEED * FrameSeconds();
  if (zoom == 0) return;

  const float step =
      std::min(zoom, MAX_ZOOM_INPUT) * ZOOM_SHARE * (camera.Eye().position.z - ZOOM_FLOOR);
  const float wanted = camera.ZoomDistance() - step;
  const bool unlimited = input.Held(Key::LeftShift) || input.Held(Key::RightShift);
  const float distance = unlimited && wanted > 0 ? wanted : camera.ClampZoomDistance(wanted);
  if (_rightDrag.y != 0) {
    camera.ZoomTo(distance);
  } else {
    camera.ZoomAbout(camera.GetWorldPoint(input.PointerPosition()), distance);
  }
}

void CameraControls::Tilt(glm::vec2 _rightDrag) {
  float tilt = _rightDrag.x * RIGHT_MOUSE_TILT_SPEED;
  if (Held(Key::LeftArrow)) tilt = KEYBOARD_TILT_SPEED * FrameSeconds();
  if (Held(Key::RightArrow)) tilt = -KEYBOARD_TILT_SPEED * FrameSeconds();
  if (tilt != 0) camera.TiltBy(tilt);
}

void CameraControls::PanByKeys() {
  const glm::vec2 direction =
      glm::vec2(Held(Key::A), Held(Key::W)) - glm::vec2(Held(Key::D), Held(Key::S));
  if (direction != glm::vec2(0))
    camera.Pan(direction * (camera.Eye().position.z * quality.SmoothedFrameTime()));
}

/// The view moves only while the mouse pushes against the edge.
void CameraControls::PanAtScreenEdges() {
  const glm::vec2 pointer = input.PointerPosition();
  const TableCamera::ScreenEdges edges =
      glm::ivec2(glm::greaterThanEqual(pointer, camera.Eye().viewport - 1.0F)) -
      glm::ivec2(glm::lessThanEqual(pointer, glm::vec2(1)));
  const glm::vec2 push = input.RawMouseMovement() * glm::vec2(edges);
  camera.PanTowardsEdge(pointer, edges,
                        std::max({push.x, push.y, 0.0F}) * quality.SmoothedFrameTime());
}

void CameraControls::PanStep(glm::vec3 _panPoint) {
  const glm::vec3 way = _panPoint - worldStartPoint;
  const float share = std::max(std::abs(way.x), std::abs(way.y)) / camera.ZoomDistance();
  if (share <= PAN_THRESHOLD || FrameSeconds() == 0) return;

  const glm::vec2 step = glm::length(way) > SMALL_PAN_STEP
                             ? ClampLength(way, CAMERA_MAX_PAN_SPEED * FrameSeconds())
                             : way;
  camera.Pan(-step);
  fling.reset();
  if (share > FLING_THRESHOLD) fling = Fling{step / FrameSeconds(), clock.UnscaledTime()};
}

void CameraControls::Glide() {
  if (!fling) return;
  const auto remaining =
      static_cast<float>(fling->time + PAN_CONTINUE_PERIOD - clock.UnscaledTime());
  if (remaining > 0) {
    camera.Pan(-fling->rate * (remaining * FrameSeconds()));
  } else {
    fling.reset();
  }
}

}  // namespace piecemeal
