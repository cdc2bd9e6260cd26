#pragma once

#include <vector>

#include "platform/scene.h"

namespace piecemeal {

/// A piece that is in view.
struct VisiblePiece {
  const ScenePiece* piece = nullptr;
  /// Where it is drawn: a loose piece that lies on the mat is raised a little, so that its walls
  /// and its shadow tell it from the placed pieces around it. It still lies where it lies.
  glm::vec3 position{};
  /// The world's steps for one cell across and one cell down its picture.
  glm::vec2 across{};
  glm::vec2 down{};
  /// It fits at least one of its neighbours.
  bool joined = false;
};

/// How many piece thicknesses a loose piece on the mat is raised.
inline constexpr float LOOSE_ON_MAT_LIFT = 0.75F;

/// Pieces that lie at about the same height, in the scene's order.
struct PieceLayer {
  float level = 0;
  /// Those with a free side.
  std::vector<VisiblePiece> exposed;
  /// Those with neighbours joined to all four sides. Their walls and shadows cannot be seen, and
  /// their cells are covered from corner to corner, by themselves and by their neighbours' tabs.
  std::vector<VisiblePiece> enclosed;
  /// Those of `enclosed` whose tabs may reach into the cell of an exposed piece.
  std::vector<VisiblePiece> bordering;
};

/// The pieces in view, lowest layer first. Pieces lie flat and are seen from above, so painting
/// them in this order hides the right things without a depth buffer, and lets their edges blend.
std::vector<PieceLayer> ArrangeInLayers(const Scene& _scene);

}  // namespace piecemeal
