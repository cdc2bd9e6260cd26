#pragma once

#include <optional>

#include "base/frame_clock.h"
#include "engine/quality.h"
#include "engine/table_camera.h"
#include "platform/device.h"
#include "platform/input.h"

namespace piecemeal {

/// Steers the camera: by wheel, keys and the right button, by grabbing the table, and by its own
/// momentum.
class CameraControls {
 public:
  CameraControls(TableCamera& _camera, const Input& _input, const Device& _device,
                 const Quality& _quality, const FrameClock& _clock)
      : camera(_camera), input(_input), device(_device), quality(_quality), clock(_clock) {}

  /// Takes hold of a point of the table.
  void StartPan(glm::vec3 _worldPoint) { worldStartPoint = _worldPoint; }
  /// Has this frame's `Update` bring the grabbed point to where `_worldPoint` is on screen now.
  void PanTo(glm::vec3 _worldPoint) { panPoint = _worldPoint; }

  /// Once a frame, after the gestures. `_gesturing` tells whether a pan, pinch or twist is in
  /// progress.
  void Update(bool _pointerDown, bool _gesturing);

 private:
  struct Fling {
    glm::vec2 rate;
    double time;
  };

  void Zoom(glm::vec2 _rightDrag);
  void Tilt(glm::vec2 _rightDrag);
  void PanByKeys();
  void PanAtScreenEdges();
  void PanStep(glm::vec3 _panPoint);
  void Glide();
  /// Keys steer only while nothing is being typed.
  [[nodiscard]] bool Held(Key _key) const {
    return !input.IsInputFieldFocused() && input.Held(_key);
  }
  [[nodiscard]] float FrameSeconds() const { return static_cast<float>(clock.UnscaledDeltaTime()); }

  TableCamera& camera;
  const Input& input;
  const Device& device;
  const Quality& quality;
  const FrameClock& clock;
  glm::vec3 worldStartPoint{};
  std::optional<glm::vec3> panPoint;
  /// The last pan step, if it was brisk enough to glide on from.
  std::optional<Fling> fling;
};

}  // namespace piecemeal
