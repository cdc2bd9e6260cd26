/*
 * Draws the wood as a band around the mat, then the felt, then a dark hem along the mat's edge.
 * The constructor renders both textures once with shaders, and each frame only samples them. Wood
 * and felt share one program, chosen by whether there is a shadow map, and the felt sets only the
 * uniforms that differ from the wood's.
 */
#include "platform/desktop/render/surface_pass.h"

#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace piecemeal {
namespace {

constexpr glm::ivec2 WOOD_TEXELS{1024, 2048};
constexpr glm::ivec2 FELT_TEXELS{512, 512};
/// The felt repeats this often across a plank pattern's width, so that its fibres shrink with the
/// pieces too.
constexpr float FELT_REPEATS = 2.5F;

/// The wood reaches this far under the mat, so that no crack opens between them.
constexpr float TUCK = 0.02F;
constexpr float HEM_PIXELS = 3.5F;
constexpr float HEM_SHADE = 0.42F;

}  // namespace

SurfacePass::SurfacePass(Gl& _gl, Painter& _painter)
    : gl(_gl),
      painter(_painter),
      band(GlStrips::Frame(_gl)),
      square(GlStrips::Square(_gl)),
      wood(_gl, WOOD_TEXELS),
      felt(_gl, FELT_TEXELS),
      plain(_gl, "surface.vert", "surface.frag"),
      shadowed(_gl, "surface.vert", "surface.frag", {"RECEIVE_SHADOWS"}) {
  Generate(wood, "wood.frag");
  Generate(felt, "felt.frag");
}

// The target and program are needed for this one drawing only; the texture outlives them.
void SurfacePass::Generate(GlTexture& _texture, const char* _shader) {
  const GlTarget target(gl, _texture);
  target.Bind();
  GlProgram program(gl, "screen.vert", _shader);
  program.Use();
  square.Draw();
  // Must follow the drawing, since the smaller levels are computed from the full-sized one.
  _texture.GenerateMipmaps();
  _texture.Repeat();
}

void SurfacePass::Draw(const Frame& _frame, const ShadowMap* _shadowMap) {
  const Scene& scene = _frame.scene;
  const glm::vec2 half = scene.board.size / 2.0F;
  const glm::vec2 woodRepeats = scene.tableTiling / Scene::TABLE_EXTENT;
  // Taking in the mat as well keeps the band's outer edge outside its inner one even when the view
  // lies wholly within the mat.
  const glm::vec2 low = glm::min(glm::vec2(_frame.footprint), -half) - TUCK;
  const glm::vec2 high = glm::max(glm::vec2(_frame.footprint.z, _frame.footprint.w), half) + TUCK;

  gl.glDisable(GL_BLEND);
  GlProgram& program =
      (_shadowMap != nullptr ? shadowed : plain).Use().Set("uToClip", _frame.toClip);
  // Sets uniforms, so the program must already be in use.
  if (_shadowMap != nullptr) _shadowMap->Apply(program, _frame);

  _frame.BindFlat(wood, 0, GlTexture::Filter::NEAREST_MIPMAP, woodRepeats, scene.tableLevel);
  // The inner edge lies `TUCK` inside the mat's. The felt, drawn later without a depth test,
  // covers the overlap.
  program.Set("uOuter", glm::vec4(low, high))
      .Set("uInner", glm::vec4(-half + TUCK, half - TUCK))
      .Set("uLevel", scene.tableLevel)
      .Set("uRepeats", woodRepeats)
      .Set("uTint", glm::vec3(1));
  band.Draw();

  // Both axes take the wood's y repeats, so the felt is not stretched: 0.1 there gives 0.25 each
  // way.
  const glm::vec2 feltRepeats(woodRepeats.y * FELT_REPEATS);
  _frame.BindFlat(felt, 0, GlTexture::Filter::NEAREST_MIPMAP, feltRepeats, scene.board.level);
  program.Set("uOuter", glm::vec4(-half, half))
      .Set("uLevel", scene.board.level)
      .Set("uRepeats", feltRepeats)
      .Set("uTint", scene.board.color);
  square.Draw();

  gl.glEnable(GL_BLEND);
  // Softness is in table units, so the pixel width is divided by the scale at the mat's depth: at
  // 70 pixels a unit, 3.5 pixels are 0.05. The hem thus keeps its width on screen at any zoom.
  painter.Draw(Painter::SoftShape{
      .toClip = glm::translate(_frame.toClip, {0, 0, scene.board.level}),
      .halfSize = half,
      .softness = HEM_PIXELS / _frame.PixelsPerUnit(_frame.DepthOfLevel(scene.board.level)),
      .fill = 0,
      .color = {0, 0, 0, HEM_SHADE}});
}

}  // namespace piecemeal
