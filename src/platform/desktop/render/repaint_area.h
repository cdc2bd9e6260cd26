#pragma once

#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/piece_pass.h"
#include "platform/desktop/render/travel_map.h"

namespace piecemeal {

/// The parts of the picture that a frame has to draw. While the camera, the settings and all but a
/// few pieces and markers stay as they were, the picture of the frame before is still right
/// wherever those pieces, their shades and their shadows, and those markers reach neither then nor
/// now, and need not be drawn there. And while the camera only pans, looking straight down, the
/// picture before moved by whole pixels is right but for the strips that come into view.
class RepaintArea {
 public:
  /// How the picture of the frame before is moved as the camera pans.
  struct Pan {
    /// In pixels of the framebuffer.
    glm::ivec2 shift;
    /// The camera that the frame is drawn from: beside the one that it is seen through by less
    /// than a pixel, so that the plane halfway between the table and the highest thing on it has
    /// moved by whole pixels.
    SceneCamera camera;
    /// A rectangle of pixels that is drawn afresh as well, as its least x and y and its width and
    /// height, so that no part of the picture is kept for so long that it slips too far.
    glm::ivec4 refreshed{0};
  };

  /// Once a frame, before the pieces are prepared, with the frame as it is seen, and told whether
  /// the picture of the frame before is still there whole and whether this one is smeared by the
  /// camera's motion, and not blurred by the focus. The pan's picture is a little off where things
  /// stand higher or lower than the plane halfway between the table and the highest thing on it,
  /// so it is only used for smeared frames, which are drawn afresh once the camera comes to rest,
  /// and only while it stays within a fraction of a pixel.
  std::optional<Pan> Panned(const Frame& _seen, bool _pictureKept, bool _smearedAndInFocus);

  /// Once a frame, after the pieces are prepared and their shadows cast, with the frame as it is
  /// drawn and the pan, if `Panned` gave one, and told whether the picture of the frame before is
  /// still there whole, whether this frame maps shadows and whether the map was made as it was,
  /// lying where it lay, so that only the moved pieces' shadows in it can differ. Returns the
  /// rectangles of pixels to draw, each as the least x and y of a rectangle of the framebuffer and
  /// its width and height, or none for the whole picture.
  std::optional<std::vector<glm::ivec4>> Find(const Frame& _frame, const PiecePass& _pieces,
                                              const std::optional<Pan>& _pan, bool _pictureKept,
                                              bool _mapsShadows, bool _mapAsBefore);
  /// After `Find`: the pixels by which the picture of the frame before is to be moved first.
  [[nodiscard]] glm::ivec2 Shift() const { return shift; }
  /// After `Find` gave parts: how far around its outline a piece may change the picture.
  [[nodiscard]] float Margin() const { return margin; }
  /// After `Find` gave parts: the rectangle of the table's plane, as its least x and y and then its
  /// greatest, outside which nothing between the table and the highest top of a piece shows in
  /// one of them; none when it looks past the horizon. What lies outside need not be drawn at all,
  /// as the part is all that is drawn.
  [[nodiscard]] std::optional<glm::vec4> Ground(const Frame& _frame, glm::ivec4 _part) const;

 private:
  /// The scene drawn last, without its pieces and its markers, and its markers.
  std::optional<Scene> last;
  std::vector<SceneMarker> lastMarkers;
  glm::ivec2 lastSize{};
  bool lastMapsShadows = false;
  /// When each part of the picture was drawn; and as it will be once the pan that `Panned` last
  /// gave is drawn.
  TravelMap travelled;
  TravelMap panned;
  /// The highest that anything was drawn while the picture was moved.
  float panTop = 0;
  /// Counts the slices drawn afresh while panning, to take them in turn.
  int nextSlice = 0;
  glm::ivec2 shift{0};
  /// As `Find` worked them out for the frame that it was last given.
  float margin = 0;
  float highest = 0;
};

}  // namespace piecemeal
