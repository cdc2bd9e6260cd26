#pragma once

#include <optional>

#include "platform/desktop/render/frame.h"

namespace piecemeal {

/// The table as the lamp sees it. Everything on the table is level, so the map is a square of the
/// table's plane onto which things are slid along the light. Red is how much of the light is
/// blocked; green is that times the height of what blocks it.
///
/// Each texel keeps the greatest of what is drawn into it, so the order of drawing does not matter.
/// That lets the map keep a still part: what lies still is drawn into it once, and each frame
/// starts from a copy of it and adds only what moves.
class ShadowMap {
 public:
  /// Heights are stored in piece thicknesses over the table, up to this many.
  static constexpr float HEIGHT_RANGE = 12;

  explicit ShadowMap(Gl& _gl) : gl(_gl) {}

  /// Fits the map to the view. Returns the way from the table's plane to its clip space.
  glm::mat4 Fit(const Frame& _frame);
  /// Whether the map covers the same texels as in the frame before, so that what lay still since
  /// then falls on the same texels too.
  [[nodiscard]] bool Unmoved() const { return unmoved; }
  /// Whether the still part was drawn where the map lies now.
  [[nodiscard]] bool HoldsStill() const { return stillArea == area && stillDrawn; }

  /// After `Fit`: empties the still part and directs drawing into it.
  void BeginStill();
  /// After `Fit`: directs drawing into the map, which starts with the still part if `_fromStill`,
  /// and empty otherwise.
  void Begin(bool _fromStill);
  /// After `Fit`, instead of `Begin`, when nothing is to be drawn over the still part: the still
  /// part serves as the map, which spares copying it.
  void ShowStill();
  /// While drawing over the still part: notes a rectangle of the table's plane that is drawn on,
  /// as its least x and y and then its greatest, so that the next frame restores only that much.
  void Touch(glm::vec4 _area);
  void End();

  /// Hands the map to a program in use that was compiled with `RECEIVE_SHADOWS`.
  void Apply(GlProgram& _program, const Frame& _frame) const;

  /// A height as it is stored.
  [[nodiscard]] static float StoredHeight(const Scene& _scene, float _z);

 private:
  struct Canvas {
    Canvas(Gl& _gl, int _side) : texture(_gl, glm::ivec2(_side)), target(_gl, texture) {}

    GlTexture texture;
    GlTarget target;
  };

  /// Directs drawing into a canvas as into the map.
  void Open(const Canvas& _canvas);

  Gl& gl;
  std::optional<Canvas> map;
  std::optional<Canvas> still;
  /// The least x and y that the map covers, then the greatest.
  glm::vec4 area{};
  glm::vec4 stillArea{};
  bool stillDrawn = false;
  bool unmoved = false;
  /// Whether the map holds the still part but for `touched`, a rectangle of texels from its least
  /// corner to its greatest, both included.
  bool overStill = false;
  bool showsStill = false;
  glm::ivec4 touched{};
};

}  // namespace piecemeal
