#include "platform/desktop/render/lens_pass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/matrix.hpp>

namespace piecemeal {
namespace {

constexpr int SHARP_UNIT = 0;
constexpr int DEPTH_UNIT = 1;
constexpr int BLURRED_UNIT = 2;

// The blur's two steps, in texels of a picture of half the size.
constexpr float FIRST_BLUR_RADIUS = 0.6F;
constexpr float SECOND_BLUR_RADIUS = 1.1F;
/// The focal length at which the blur has its designed strength.
constexpr float STANDARD_FOCAL_LENGTH = 0.04F;
/// All within this much of the focus stays sharp, so that a table seen from straight above is sharp
/// all over: a depth, and a share of the focus distance.
constexpr glm::vec2 SHARP_RANGE{0.03F, 0.1F};
constexpr float DARKEST_CORNER = 0.34F;
/// The share of a frame for which the shutter is open.
constexpr float SHUTTER = 0.35F;

/// Whether everything in view lies so near the focus that the lens blurs none of it. All of it is
/// between the table and the highest thing on it, and depths on a level plane are greatest and
/// least at the corners of the view.
bool AllInFocus(const Frame& _frame, float _lens) {
  const Scene& scene = _frame.scene;
  const SceneCamera& camera = scene.camera;
  if (_lens <= 0) return true;
  const float focus = scene.graphics.focusDistance;
  const float sharp = SHARP_RANGE.x + SHARP_RANGE.y * focus;
  const float top = HighestPoint(scene);
  for (const glm::vec2 corner : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}}) {
    const Ray ray = camera.ScreenPointToRay(corner * camera.viewport);
    for (const float level : {scene.tableLevel, top}) {
      const std::optional<glm::vec3> point = ray.AtHeight(level);
      // The view reaches the horizon.
      if (!point) return false;
      if (std::abs(glm::dot(*point - camera.position, camera.Forward()) - focus) > sharp)
        return false;
    }
  }
  return true;
}

/// Seen through two cameras, a level plane is a homography from the first one's screen to the
/// second's: from (x, y, 1) in the first clip space to x, y and w in the second.
glm::mat3 PlaneToPrevious(const glm::mat4& _toClip, const glm::mat4& _previousToClip, float _z) {
  // The world's (x, y, 1) on the plane, to a clip space's x, y and w.
  const auto onPlane = [_z](const glm::mat4& _m) {
    const auto pick = [](glm::vec4 _column) { return glm::vec3(_column.x, _column.y, _column.w); };
    return glm::mat3(pick(_m[0]), pick(_m[1]), pick(_m[2] * _z + _m[3]));
  };
  return onPlane(_previousToClip) * glm::inverse(onPlane(_toClip));
}

float Lens(const GraphicsSettings& _graphics) {
  return std::sqrt(std::max(_graphics.focalLength, 0.0F) / STANDARD_FOCAL_LENGTH);
}

}  // namespace

LensPass::Buffers::Buffers(Gl& _gl, glm::ivec2 _size)
    : depth(_gl, _size, nullptr, GlTexture::Format::DEPTH),
      pictures{Picture(_gl, _size, depth), Picture(_gl, _size, depth)},
      halfBlurred(_gl, (_size + 1) / 2),
      blurred(_gl, (_size + 1) / 2) {}

LensPass::LensPass(Gl& _gl)
    : gl(_gl),
      square(GlStrips::Square(_gl)),
      blur(_gl, "screen.vert", "blur.frag"),
      lenses{{GlProgram(_gl, "screen.vert", "lens.frag"),
              GlProgram(_gl, "screen.vert", "lens.frag", {"DEFOCUS"})},
             {GlProgram(_gl, "lens.vert", "lens.frag", {"MOTION_BLUR", "PLANE_DEPTH"}),
              GlProgram(_gl, "screen.vert", "lens.frag", {"MOTION_BLUR", "DEFOCUS"})}} {}

void LensPass::Begin(const Frame& _frame) {
  const GraphicsSettings& graphics = _frame.scene.graphics;
  const SceneCamera& camera = _frame.scene.camera;
  if (graphics.postProcessLayer && graphics.motionBlur) {
    cameraBefore = previousCamera.value_or(camera);
    previousCamera = camera;
  } else {
    cameraBefore = camera;
    previousCamera.reset();
  }
  smeared = cameraBefore != camera && Moves(_frame);
  const bool defocusedBefore =
      std::exchange(defocused, graphics.depthOfField && !AllInFocus(_frame, Lens(graphics)));

  // The depths are only drawn while the focus needs them.
  kept = buffers && buffers->depth.Size() == _frame.size && (defocusedBefore || !defocused);
  if (!buffers || buffers->depth.Size() != _frame.size) buffers.emplace(gl, _frame.size);
}

void LensPass::Open(const Frame& _drawn, glm::ivec2 _shift) {
  drawnToClip = _drawn.toClip;
  if (_shift != glm::ivec2(0)) {
    // Each pixel that stays in view is copied to where the pan has taken it.
    const glm::ivec2 size = _drawn.size;
    const glm::ivec2 from = glm::max(-_shift, 0);
    const glm::ivec2 to = glm::max(_shift, 0);
    const glm::ivec2 span = size - glm::abs(_shift);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, Current().canvas.target.Id());
    buffers->current = 1 - buffers->current;
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Current().canvas.target.Id());
    gl.glBlitFramebuffer(from.x, from.y, from.x + span.x, from.y + span.y, to.x, to.y,
                         to.x + span.x, to.y + span.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (!defocused) {
    Current().canvas.target.Bind();
    return;
  }
  Current().withDepths.Bind();
  // The drawing order already decides what is seen; depth is only recorded.
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_ALWAYS);
}

bool LensPass::Moves(const Frame& _frame) const {
  const Scene& scene = _frame.scene;
  const glm::mat4 toPreviousClip = cameraBefore.ViewProjection();
  const glm::vec2 toPixels = glm::vec2(_frame.size) * 0.5F * SHUTTER;
  const float top = HighestPoint(scene);
  for (const glm::vec2 spot : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}, {0.5F, 0.5F}}) {
    const Ray ray = scene.camera.ScreenPointToRay(spot * scene.camera.viewport);
    for (const float level : {scene.tableLevel, top}) {
      const std::optional<glm::vec3> point = ray.AtHeight(level);
      if (!point) return true;
      const glm::vec4 now = _frame.toClip * glm::vec4(*point, 1);
      const glm::vec4 before = toPreviousClip * glm::vec4(*point, 1);
      if (before.w <= 0) return true;
      const glm::vec2 smear = (glm::vec2(before) / before.w - glm::vec2(now) / now.w) * toPixels;
      // The look-ups reach half the smear to either side of the pixel's centre.
      if (std::max(std::abs(smear.x), std::abs(smear.y)) >= 1) return true;
    }
  }
  return false;
}

void LensPass::Blur(const GlTexture& _source, const Canvas& _canvas, float _radius) {
  _canvas.target.Bind();
  _source.Bind(0, GlTexture::Filter::LINEAR);
  blur.Use().Set("uRadius", _radius / glm::vec2(_canvas.color.Size()));
  square.Draw();
}

void LensPass::Finish() {
  if (!defocused) return;
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_BLEND);
  Blur(Current().canvas.color, buffers->halfBlurred, FIRST_BLUR_RADIUS);
  Blur(buffers->halfBlurred.color, buffers->blurred, SECOND_BLUR_RADIUS);
  gl.glEnable(GL_BLEND);
}

void LensPass::Show(const Frame& _frame) {
  const GraphicsSettings& graphics = _frame.scene.graphics;
  const SceneCamera& camera = _frame.scene.camera;
  // Where the picture was drawn from beside the camera, it is shown moved by as much. From straight
  // above, every point of the mat's plane is moved alike.
  glm::vec2 offset(0);
  if (drawnToClip != _frame.toClip) {
    if (const std::optional<glm::vec3> middle =
            camera.ScreenPointToRay(camera.viewport / 2.0F).AtHeight(_frame.scene.board.level)) {
      const glm::vec4 drawn = drawnToClip * glm::vec4(*middle, 1);
      offset = glm::vec2(drawn) / drawn.w * 0.5F;
    }
  }
  gl.glDisable(GL_BLEND);
  Current().canvas.color.Bind(SHARP_UNIT, GlTexture::Filter::NEAREST);
  buffers->depth.Bind(DEPTH_UNIT, GlTexture::Filter::NEAREST);
  buffers->blurred.color.Bind(BLURRED_UNIT, GlTexture::Filter::LINEAR);
  const glm::dmat4 toWorld = glm::inverse(glm::dmat4(_frame.toClip));
  lenses[static_cast<int>(smeared)][static_cast<int>(defocused)]
      .Use()
      .Set("uSharp", SHARP_UNIT)
      .Set("uDepth", DEPTH_UNIT)
      .Set("uBlurred", BLURRED_UNIT)
      .Set("uPictureOffset", offset)
      .Set("uToInverseDepth", glm::vec2(toWorld[2].w, toWorld[3].w))
      .Set("uFocusDistance", graphics.focusDistance)
      .Set("uSharpRange", SHARP_RANGE)
      .Set("uDefocus", Lens(graphics))
      .Set("uShutter", SHUTTER)
      .Set("uToPreviousClip", glm::mat4(glm::dmat4(cameraBefore.ViewProjection()) * toWorld))
      .Set("uPlaneToPrevious",
           PlaneToPrevious(_frame.toClip, cameraBefore.ViewProjection(), _frame.scene.board.level))
      .Set("uVignette", graphics.postProcessLayer && graphics.vignette ? DARKEST_CORNER : 0.0F);
  square.Draw();
  gl.glEnable(GL_BLEND);
}

}  // namespace piecemeal
