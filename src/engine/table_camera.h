#pragma once

#include "engine/piece_grid.h"
#include "platform/scene.h"

namespace piecemeal {

/// The view of the table: where it looks, from how far and how steeply, and the limits that it
/// springs back to.
class TableCamera {
 public:
  static constexpr float MAX_CAMERA_ZOOM_DIST = 5;
  static constexpr float MIN_CAMERA_ANGLE = -35;

  struct Limits {
    glm::vec2 min{};
    glm::vec2 max{};
  };

  /// For each axis of the screen: -1 at its low edge, 1 at its high edge, 0 elsewhere.
  using ScreenEdges = glm::ivec2;

  TableCamera(const PieceGrid& _grid, Scene& _scene)
      : grid(_grid), eye(_scene.camera), graphics(_scene.graphics) {}

  /// Looks straight down at the board of a new puzzle.
  void Reset(float _minZoomDistance);
  /// Looks at a point from the present tilt and distance.
  void PositionCamera(glm::vec3 _targetWorldPoint);
  /// Fits the view limits around the pieces.
  void UpdateBounds();

  /// The point of the table under a screen point, or the origin if there is none.
  [[nodiscard]] glm::vec3 GetWorldPoint(glm::vec2 _screenPoint) const;
  /// The point of the table in the middle of the view.
  [[nodiscard]] glm::vec3 GetCameraTargetWorldPoint() const;
  [[nodiscard]] const SceneCamera& Eye() const { return eye; }
  [[nodiscard]] const Limits& ViewLimits() const { return limits; }
  [[nodiscard]] float ZoomDistance() const { return cameraZoomDistance; }
  [[nodiscard]] float ClampZoomDistance(float _distance) const;

  /// Moves along the line of sight, keeping the view target.
  void ZoomTo(float _distance);
  /// Moves towards or away from a point of the table, which keeps its place on screen.
  void ZoomAbout(glm::vec3 _worldPoint, float _distance);
  void TiltBy(float _degrees);
  /// Moves level with the table.
  void Pan(glm::vec2 _offset);
  /// Pans towards the edges that a screen point has reached; `_amount` is how hard, times the
  /// seconds.
  void PanTowardsEdge(glm::vec2 _screenPoint, ScreenEdges _edges, float _amount);

  /// Whether a pan has taken the view to its limits or beyond, and it has not been brought back
  /// yet.
  [[nodiscard]] bool IsOutOfBounds() const { return viewOutOfBounds; }
  /// One frame of the drift back inside the limits.
  void SpringBack(float _speed, float _seconds);

 private:
  [[nodiscard]] glm::vec3 Target() const {
    return eye.position + eye.Forward() * cameraZoomDistance;
  }

  const PieceGrid& grid;
  SceneCamera& eye;
  GraphicsSettings& graphics;
  Limits limits;
  float cameraZoomDistance = MAX_CAMERA_ZOOM_DIST;
  float minCameraZoomDistance = MAX_CAMERA_ZOOM_DIST;
  bool viewOutOfBounds = false;
};

}  // namespace piecemeal
