#pragma once

#include <optional>

#include <glm/vec4.hpp>

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/piece_pass.h"

namespace piecemeal {

/// The part of the picture that a frame has to draw. While the camera, the settings and all but a
/// few pieces and markers stay as they were, the picture of the frame before is still right
/// wherever those pieces, their shades and their shadows, and those markers reach neither then nor
/// now, and need not be drawn there.
class RepaintArea {
 public:
  /// Once a frame, after the pieces are prepared and their shadows cast, and told whether the
  /// picture of the frame before is still there whole, whether this frame maps shadows and whether
  /// the map lies where it lay and was made as it was, so that only the moved pieces' shadows in
  /// it can differ. Returns the pixels to draw, as the least x and y of a rectangle of
  /// the framebuffer and its width and height, or none for the whole picture.
  std::optional<glm::ivec4> Find(const Frame& _frame, const PiecePass& _pieces, bool _pictureKept,
                                 bool _mapsShadows, bool _mapAsBefore);
  /// After `Find` gave an area: how far around its outline a piece may change the picture.
  [[nodiscard]] float Margin() const { return margin; }
  /// After `Find` gave an area: the rectangle of the table's plane, as its least x and y and then
  /// its greatest, outside which nothing between the table and the highest top of a piece shows
  /// in that area; none when the area looks past the horizon. What lies outside need not be drawn
  /// at all, as the area is all that is drawn.
  [[nodiscard]] std::optional<glm::vec4> Ground(const Frame& _frame, glm::ivec4 _area) const;

 private:
  /// The scene drawn last, without its pieces and its markers, and its markers.
  std::optional<Scene> last;
  std::vector<SceneMarker> lastMarkers;
  glm::ivec2 lastSize{};
  bool lastMapsShadows = false;
  /// As `Find` worked them out for the frame that it was last given.
  float margin = 0;
  float highest = 0;
};

}  // namespace piecemeal
