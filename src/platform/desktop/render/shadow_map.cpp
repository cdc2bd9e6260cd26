#include "platform/desktop/render/shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>

namespace piecemeal {
namespace {

constexpr int TEXTURE_UNIT = 2;
/// A stable map changes its size in steps of this factor as the camera zooms.
constexpr float STABLE_SIZE_STEP = 1.2F;

glm::vec4 FitArea(const Frame& _frame) {
  const GraphicsSettings& graphics = _frame.scene.graphics;
  const glm::vec2 eye = _frame.scene.camera.position;
  const glm::vec2 low =
      glm::max(glm::vec2(_frame.footprint), eye - graphics.shadowDistance) - _frame.cellSize;
  const glm::vec2 high =
      glm::min(glm::vec2(_frame.footprint.z, _frame.footprint.w), eye + graphics.shadowDistance) +
      _frame.cellSize;
  if (graphics.shadowProjection == ShadowProjection::CLOSE_FIT) return {low, high};

  const float needed = std::max(high.x - low.x, high.y - low.y);
  const float side =
      std::pow(STABLE_SIZE_STEP, std::ceil(std::log(needed) / std::log(STABLE_SIZE_STEP)));
  const float texel = side / static_cast<float>(_frame.preset.shadowMapSize);
  const glm::vec2 corner = glm::round((low + high - side) / 2.0F / texel) * texel;
  return {corner, corner + side};
}

}  // namespace

glm::mat4 ShadowMap::Begin(const Frame& _frame) {
  const int side = _frame.preset.shadowMapSize;
  if (!texture || texture->Size().x != side) {
    texture.emplace(gl, glm::ivec2(side));
    target.emplace(gl, *texture);
  }
  area = FitArea(_frame);

  target->Bind();
  gl.glClearColor(0, 0, 0, 0);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  // The outermost texels stay empty, so that whatever lies beyond the map is lit.
  gl.glEnable(GL_SCISSOR_TEST);
  gl.glScissor(1, 1, side - 2, side - 2);
  gl.glEnable(GL_BLEND);
  gl.glBlendEquation(GL_MAX);
  return glm::ortho(area.x, area.z, area.y, area.w);
}

void ShadowMap::End() {
  gl.glBlendEquation(GL_FUNC_ADD);
  gl.glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::Apply(GlProgram& _program, const Frame& _frame) const {
  if (!texture) return;
  texture->Bind(TEXTURE_UNIT, GlTexture::Filter::LINEAR);
  _program.Set("uShadowMap", TEXTURE_UNIT)
      .Set("uShadowArea", area)
      .Set("uShadowSlope", glm::vec3(SHADOW_SLOPE, _frame.scene.tableLevel))
      .Set("uShadowStrength", SHADOW_STRENGTH);
}

float ShadowMap::StoredHeight(const Scene& _scene, float _z) {
  return std::clamp((_z - _scene.tableLevel) / _scene.pieceThickness / HEIGHT_RANGE, 0.0F, 1.0F);
}

}  // namespace piecemeal
