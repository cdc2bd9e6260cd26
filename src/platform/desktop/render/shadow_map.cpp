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

/// What the map must cover at least: the view as far as shadows reach, and a cell more for the
/// shadows of what lies just outside it.
glm::vec4 NeededArea(const Frame& _frame) {
  const GraphicsSettings& graphics = _frame.scene.graphics;
  const glm::vec2 eye = _frame.scene.camera.position;
  const glm::vec2 low =
      glm::max(glm::vec2(_frame.footprint), eye - graphics.shadowDistance) - _frame.cellSize;
  const glm::vec2 high =
      glm::min(glm::vec2(_frame.footprint.z, _frame.footprint.w), eye + graphics.shadowDistance) +
      _frame.cellSize;
  return {low, high};
}

bool Contains(glm::vec4 _outer, glm::vec4 _inner) {
  return _outer.x <= _inner.x && _outer.y <= _inner.y && _inner.z <= _outer.z &&
         _inner.w <= _outer.w;
}

/// A stable map stays where it was while it covers what it must at the same size: then what lies
/// still falls on the same texels, and its shadows need not be drawn again.
glm::vec4 FitArea(const Frame& _frame, glm::vec4 _before) {
  const glm::vec4 needed = NeededArea(_frame);
  if (_frame.scene.graphics.shadowProjection == ShadowProjection::CLOSE_FIT) return needed;

  const float longer = std::max(needed.z - needed.x, needed.w - needed.y);
  const float side =
      std::pow(STABLE_SIZE_STEP, std::ceil(std::log(longer) / std::log(STABLE_SIZE_STEP)));
  // Sides differ by a whole step or not at all.
  const bool sameSide = std::abs(_before.z - _before.x - side) < side * 0.01F;
  if (sameSide && Contains(_before, needed)) return _before;

  // Where the view has left the map, it is likely to go on, so the map is placed with all its room
  // on that side; elsewhere it is centred.
  const float texel = side / static_cast<float>(_frame.preset.shadowMapSize);
  glm::vec2 corner =
      glm::round((glm::vec2(needed) + glm::vec2(needed.z, needed.w) - side) / 2.0F / texel) * texel;
  if (sameSide) {
    for (int axis = 0; axis < 2; ++axis) {
      if (needed[axis] < _before[axis]) {
        corner[axis] = std::ceil((needed[axis + 2] - side) / texel) * texel;
      } else if (needed[axis + 2] > _before[axis + 2]) {
        corner[axis] = std::floor(needed[axis] / texel) * texel;
      }
    }
  }
  return {corner, corner + side};
}

}  // namespace

glm::mat4 ShadowMap::Fit(const Frame& _frame) {
  const int side = _frame.preset.shadowMapSize;
  const bool sameSize = map && map->texture.Size().x == side;
  const glm::vec4 before = area;
  area = FitArea(_frame, sameSize ? before : glm::vec4());
  unmoved = sameSize && area == before;
  if (!sameSize) {
    // Both canvases are made here, before the caller binds what it draws with: making a texture
    // binds it in place of whatever the active unit held.
    map.emplace(gl, side);
    still.emplace(gl, side);
    stillDrawn = false;
  }
  return glm::ortho(area.x, area.z, area.y, area.w);
}

void ShadowMap::Open(const Canvas& _canvas) {
  const int side = _canvas.texture.Size().x;
  // The outermost texels stay empty, so that whatever lies beyond the map is lit.
  gl.glEnable(GL_SCISSOR_TEST);
  gl.glScissor(1, 1, side - 2, side - 2);
  gl.glEnable(GL_BLEND);
  gl.glBlendEquation(GL_MAX);
}

void ShadowMap::BeginStill() {
  stillDrawn = true;
  overStill = false;
  stillArea = area;
  still->target.Bind();
  gl.glClearColor(0, 0, 0, 0);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  Open(*still);
}

void ShadowMap::Begin(bool _fromStill) {
  showsStill = false;
  map->target.Bind();
  const int side = map->texture.Size().x;
  if (_fromStill && HoldsStill()) {
    // Only what was drawn over the still part in the frame before need be put back.
    const glm::ivec4 copied = overStill ? touched : glm::ivec4(0, 0, side - 1, side - 1);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, still->target.Id());
    if (copied.x <= copied.z && copied.y <= copied.w) {
      gl.glBlitFramebuffer(copied.x, copied.y, copied.z + 1, copied.w + 1, copied.x, copied.y,
                           copied.z + 1, copied.w + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, map->target.Id());
    overStill = true;
  } else {
    gl.glClearColor(0, 0, 0, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    overStill = false;
  }
  touched = {side, side, -1, -1};
  Open(*map);
}

// The map keeps what was last drawn over the still part, and `touched` still tells where.
void ShadowMap::ShowStill() { showsStill = true; }

void ShadowMap::Touch(glm::vec4 _area) {
  const int side = map->texture.Size().x;
  const glm::vec2 scale = static_cast<float>(side) / glm::vec2(area.z - area.x, area.w - area.y);
  // A texel more each way for the filtering of the shapes' edges.
  const glm::ivec2 low = glm::floor((glm::vec2(_area) - glm::vec2(area)) * scale) - 1.0F;
  const glm::ivec2 high = glm::ceil((glm::vec2(_area.z, _area.w) - glm::vec2(area)) * scale) + 1.0F;
  touched = glm::clamp(glm::ivec4(glm::min(glm::ivec2(touched), low),
                                  glm::max(glm::ivec2(touched.z, touched.w), high)),
                       0, side - 1);
}

void ShadowMap::End() {
  gl.glBlendEquation(GL_FUNC_ADD);
  gl.glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::Apply(GlProgram& _program, const Frame& _frame) const {
  if (!map) return;
  (showsStill ? still : map)->texture.Bind(TEXTURE_UNIT, GlTexture::Filter::LINEAR);
  _program.Set("uShadowMap", TEXTURE_UNIT)
      .Set("uShadowArea", area)
      .Set("uShadowSlope", glm::vec3(SHADOW_SLOPE, _frame.scene.tableLevel))
      .Set("uShadowStrength", SHADOW_STRENGTH);
}

float ShadowMap::StoredHeight(const Scene& _scene, float _z) {
  return std::clamp((_z - _scene.tableLevel) / _scene.pieceThickness / HEIGHT_RANGE, 0.0F, 1.0F);
}

}  // namespace piecemeal
