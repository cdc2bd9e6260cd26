/*
 * Draws the box, the finished image and the markers as flat shapes, placed by matrices built on
 * the frame's `toClip`. Shades and panels go through the shared painter, and only a marker's pin
 * has a shader program of its own. Each method lays its shades down before the solid thing above
 * them, as the order of the draws decides what covers what: the renderer turns depth testing off
 * when a frame starts.
 */
#include "platform/desktop/render/prop_pass.h"

#include <glm/ext/matrix_transform.hpp>

namespace piecemeal {
namespace {

constexpr glm::vec3 UP{0, 0, 1};

constexpr glm::vec3 PLAIN_CARD{0.95F, 0.92F, 0.86F};
constexpr float SIDE_LIGHT = 0.76F;
constexpr float SIDE_LIGHT_SWING = 0.14F;
/// The share of the box's height that the lid's printed sides cover; the tray shows below them.
constexpr float LID_DEPTH = 0.9F;
constexpr float TRAY_LIGHT = 0.55F;
// In heights of the box.
constexpr float BOX_PENUMBRA = 0.45F;
constexpr float BOX_OCCLUSION_REACH = 0.5F;
constexpr float BOX_OCCLUSION_STRENGTH = 0.3F;

constexpr float FINISHED_IMAGE_PENUMBRA = 0.05F;

// In sizes of the marker.
constexpr float PIN_HEAD_HEIGHT = 1.5F;
// `MARKER_REACH` in repaint_area.cpp, 3 sizes, must cover these, or a marker that moves leaves
// stale pixels behind. The head takes 1.5 + 0.62 = 2.12 of them.
constexpr float PIN_HEAD_RADIUS = 0.62F;
constexpr float PIN_SPOT_RADIUS = 0.2F;
constexpr float PIN_RING_RADIUS = 0.9F;
constexpr float PIN_RING_WIDTH = 0.14F;
constexpr glm::vec3 PIN_COLOR{1, 0x79 / 255.0F, 0x17 / 255.0F};

/// Lays the unit square out from a corner along two edges.
glm::mat4 Span(glm::vec3 _corner, glm::vec3 _across, glm::vec3 _down) {
  // The columns send (0, 0) to the corner, (1, 0) to the corner plus `_across` and (0, 1) to the
  // corner plus `_down`.
  return {glm::vec4(_across, 0), glm::vec4(_down, 0), glm::vec4(0), glm::vec4(_corner, 1)};
}

/// A level rectangle about the origin that reads the right way round from above.
glm::mat4 LevelSpan(glm::vec2 _size, float _z) {
  // A size of (4, 2) starts at (2, 1) and ends at (-2, -1).
  return Span({_size / 2.0F, _z}, {-_size.x, 0, 0}, {0, -_size.y, 0});
}

}  // namespace

PropPass::PropPass(Gl& _gl, Painter& _painter)
    : painter(_painter),
      boxTop(_gl),
      boxSide1(_gl),
      boxSide2(_gl),
      square(GlStrips::Square(_gl)),
      pin(_gl, "pin.vert", "pin.frag") {}

// Called between the layers of pieces whose tops are no higher than the lid and those that rise
// above it, so that the latter cover the box.
void PropPass::DrawBox(const Frame& _frame, const SceneBox& _box) {
  const Scene& scene = _frame.scene;
  const glm::vec3 size = SceneBox::SIZE * _box.scale;
  const glm::vec2 half = glm::vec2(size) / 2.0F;
  const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(_box.angle), UP);
  const auto at = [&](glm::vec3 _position) {
    return glm::translate(_frame.toClip, _position) * turn;
  };

  // The shadow is that of the box's middle height: a box 2 high that stands on the table shifts it
  // by the slope times 1.
  const glm::vec2 shadowShift = SHADOW_SLOPE * (_box.position.z - scene.tableLevel + size.z / 2);
  painter.Draw(
      Painter::SoftShape{.toClip = at({glm::vec2(_box.position) + shadowShift, scene.tableLevel}),
                         .halfSize = half - size.z * BOX_PENUMBRA / 4,
                         .softness = size.z * BOX_PENUMBRA,
                         .color = {0, 0, 0, SHADOW_STRENGTH}});
  // Unlike the shadow, this shade stays centred on the box's foot, so it darkens the surroundings
  // on every side alike.
  if (scene.graphics.ambientOcclusion) {
    painter.Draw(Painter::SoftShape{.toClip = at(_box.position),
                                    .halfSize = half,
                                    .softness = size.z * BOX_OCCLUSION_REACH,
                                    .color = {0, 0, 0, BOX_OCCLUSION_STRENGTH}});
  }

  const auto drawFace = [&](const glm::mat4& _span, const GlTexture* _print, float _light) {
    painter.Draw(
        Painter::Panel{.toClip = at(_box.position) * _span,
                       .texture = _print,
                       .tint = {(_print != nullptr ? glm::vec3(1) : PLAIN_CARD) * _light, 1},
                       .edgeSharpness = _frame.EdgeSharpness()});
  };
  // A side is drawn only if the camera lies beyond its plane: for a box 4 long in x, more than 2
  // from the middle along `facing`. Without depth testing, a far side could otherwise paint over a
  // near one.
  for (const glm::vec3 outward : {glm::vec3(1, 0, 0), {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}) {
    const glm::vec3 facing = turn * glm::vec4(outward, 0);
    const glm::vec3 foot = outward * size / 2.0F;
    if (glm::dot(scene.camera.position - _box.position, facing) <= glm::length(foot)) continue;
    // For outward (1, 0, 0) this is (0, -size.y, 0), and the corner is (size.x / 2, size.y / 2,
    // size.z), so the print hangs down from the lid's edge.
    const glm::vec3 across = glm::cross(outward, UP) * size;
    const glm::vec3 corner = foot - across / 2.0F + UP * size.z;
    const float light = SIDE_LIGHT + SIDE_LIGHT_SWING * glm::dot(glm::vec2(facing), TOWARDS_LAMP);
    // The tray fills the whole side first and the lid then covers the upper nine tenths, which
    // leaves a darker strip at the foot.
    drawFace(Span(corner, across, -UP * size.z), nullptr, light * TRAY_LIGHT);
    drawFace(
        Span(corner, across, -UP * size.z * LID_DEPTH),
        outward.x != 0 ? boxSide1.Show(scene.boxFaces.side1) : boxSide2.Show(scene.boxFaces.side2),
        light);
  }
  drawFace(LevelSpan(size, size.z), boxTop.Show(scene.boxFaces.top), 1);
}

void PropPass::DrawFinishedImage(const Frame& _frame, const SceneOverlay& _overlay,
                                 const GlTexture& _picture) {
  // The shadow fades faster than the picture: at an alpha of 0.5 it has a quarter of its strength.
  painter.Draw(
      Painter::SoftShape{.toClip = glm::translate(_frame.toClip, UP * _overlay.level),
                         .halfSize = _overlay.size / 2.0F,
                         .softness = FINISHED_IMAGE_PENUMBRA,
                         .fill = 0,
                         .color = {0, 0, 0, SHADOW_STRENGTH * _overlay.alpha * _overlay.alpha}});
  // The tint scales the colour along with the alpha, as the blending set by the renderer adds
  // colours that are already multiplied by their alpha.
  painter.Draw(Painter::Panel{.toClip = _frame.toClip * LevelSpan(_overlay.size, _overlay.level),
                              .texture = &_picture,
                              .filter = _frame.preset.pictureFilter,
                              .tint = glm::vec4(_overlay.alpha),
                              .edgeSharpness = _frame.EdgeSharpness()});
}

void PropPass::DrawMarker(const Frame& _frame, const SceneMarker& _marker) {
  // Scaled by the marker's size, so the constants apply unchanged, and laid at the board's level
  // however high the marker itself is.
  const glm::mat4 onTable = glm::scale(
      glm::translate(_frame.toClip, {glm::vec2(_marker.position), _frame.scene.board.level}),
      glm::vec3(_marker.size));
  // A corner radius equal to half the side turns the square into a disc.
  painter.Draw(Painter::SoftShape{.toClip = onTable,
                                  .halfSize = glm::vec2(PIN_SPOT_RADIUS),
                                  .cornerRadius = PIN_SPOT_RADIUS,
                                  .softness = PIN_RING_RADIUS,
                                  .color = {0, 0, 0, SHADOW_STRENGTH * _marker.alpha}});
  painter.Draw(Painter::SoftShape{.toClip = onTable,
                                  .halfSize = glm::vec2(PIN_RING_RADIUS),
                                  .cornerRadius = PIN_RING_RADIUS,
                                  .softness = PIN_RING_WIDTH,
                                  .fill = 0,
                                  .color = glm::vec4(_marker.alpha)});

  // It always stands upright on the screen: from straight above a real pin would be nothing but its
  // head.
  const glm::mat4 facingCamera = Span(_marker.position, SceneCamera::Right() * _marker.size,
                                      _frame.scene.camera.Up() * _marker.size);
  pin.Use()
      .Set("uToClip", _frame.toClip * facingCamera)
      .Set("uHead", glm::vec2(PIN_HEAD_HEIGHT, PIN_HEAD_RADIUS))
      .Set("uEdgeSharpness", _frame.EdgeSharpness())
      .Set("uColor", glm::vec4(PIN_COLOR, _marker.alpha));
  square.Draw();
}

}  // namespace piecemeal
