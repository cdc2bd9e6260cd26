#include "platform/desktop/render/lens_pass.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

LensPass::Buffers::Buffers(Gl& _gl, glm::ivec2 _size)
    : depth(_gl, _size, nullptr, GlTexture::Format::DEPTH),
      sharp(_gl, _size, &depth),
      halfBlurred(_gl, (_size + 1) / 2, nullptr),
      blurred(_gl, (_size + 1) / 2, nullptr) {}

LensPass::LensPass(Gl& _gl)
    : gl(_gl),
      square(GlStrips::Square(_gl)),
      blur(_gl, "screen.vert", "blur.frag"),
      still(_gl, "screen.vert", "lens.frag"),
      moving(_gl, "screen.vert", "lens.frag", {"MOTION_BLUR"}) {}

bool LensPass::Begin(const Frame& _frame) {
  const GraphicsSettings& graphics = _frame.scene.graphics;
  if (!graphics.depthOfField &&
      !(graphics.postProcessLayer && (graphics.motionBlur || graphics.vignette))) {
    buffers.reset();
    previousCamera.reset();
    smeared = false;
    return false;
  }
  if (!buffers || buffers->depth.Size() != _frame.size) buffers.emplace(gl, _frame.size);
  buffers->sharp.target.Bind();
  // The drawing order already decides what is seen; depth is only recorded.
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_ALWAYS);
  return true;
}

void LensPass::Blur(const GlTexture& _source, const Canvas& _canvas, float _radius) {
  _canvas.target.Bind();
  _source.Bind(0, GlTexture::Filter::LINEAR);
  blur.Use().Set("uRadius", _radius / glm::vec2(_canvas.color.Size()));
  square.Draw();
}

void LensPass::Finish(const Frame& _frame, GLuint _framebuffer) {
  if (!buffers) return;
  const SceneCamera& camera = _frame.scene.camera;
  const GraphicsSettings& graphics = _frame.scene.graphics;
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_BLEND);
  if (graphics.depthOfField) {
    Blur(buffers->sharp.color, buffers->halfBlurred, FIRST_BLUR_RADIUS);
    Blur(buffers->halfBlurred.color, buffers->blurred, SECOND_BLUR_RADIUS);
  }

  const SceneCamera before = previousCamera.value_or(camera);
  previousCamera = camera;
  smeared = graphics.postProcessLayer && graphics.motionBlur && before != camera;

  gl.glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  gl.glViewport(0, 0, _frame.size.x, _frame.size.y);
  buffers->sharp.color.Bind(SHARP_UNIT, GlTexture::Filter::NEAREST);
  buffers->depth.Bind(DEPTH_UNIT, GlTexture::Filter::NEAREST);
  buffers->blurred.color.Bind(BLURRED_UNIT, GlTexture::Filter::LINEAR);
  const glm::dmat4 toWorld = glm::inverse(glm::dmat4(_frame.toClip));
  const float lens = std::sqrt(std::max(graphics.focalLength, 0.0F) / STANDARD_FOCAL_LENGTH);
  (smeared ? moving : still)
      .Use()
      .Set("uSharp", SHARP_UNIT)
      .Set("uDepth", DEPTH_UNIT)
      .Set("uBlurred", BLURRED_UNIT)
      .Set("uToInverseDepth", glm::vec2(toWorld[2].w, toWorld[3].w))
      .Set("uFocusDistance", graphics.focusDistance)
      .Set("uDefocus", graphics.depthOfField ? lens : 0.0F)
      .Set("uToPreviousClip", glm::mat4(glm::dmat4(before.ViewProjection()) * toWorld))
      .Set("uVignette", graphics.postProcessLayer && graphics.vignette ? 1.0F : 0.0F);
  square.Draw();
  gl.glEnable(GL_BLEND);
}

}  // namespace piecemeal
