#pragma once

#include <optional>
#include <vector>

#include "base/frame_clock.h"
#include "platform/scene.h"

namespace piecemeal {

/// An alpha that eases towards a new value whenever it is given one. Times are on the unscaled
/// clock.
class AlphaFade {
 public:
  /// Starts from the alpha of this moment, even in the middle of another fade.
  void Fade(float _endAlpha, double _now);
  [[nodiscard]] float Alpha(double _now) const;

 private:
  float startAlpha = 0;
  float endAlpha = 0;
  double fadeStartTime = 0;
};

/// The bobbing pin that shows where a sort or a group move will gather its pieces.
class SortMarker {
 public:
  explicit SortMarker(const FrameClock& _clock) : clock(_clock) {}

  /// Fades a marker in over a point of the table, and the previous one out.
  void DisplayMarker(glm::vec3 _targetPoint);
  void HideMarker();
  /// Where the marker is, if there is one. It starts to bob in the frame after it appears, so a
  /// sort that is replayed at once gathers at the very point that was reported.
  [[nodiscard]] std::optional<glm::vec3> Position() const;

  void Update();
  /// The marker and those that are still fading out, as they are shown to a camera at this
  /// distance. Close up they shrink towards their spots, or they would fill the view and hop out of
  /// it.
  [[nodiscard]] std::vector<SceneMarker> Markers(float _zoomDistance) const;

 private:
  struct Pin {
    glm::vec3 startPos;
    glm::vec3 position;
    AlphaFade fade;
  };

  const FrameClock& clock;
  std::optional<Pin> markerObject;
  std::vector<Pin> retired;
};

}  // namespace piecemeal
