#include "platform/desktop/render/scene_renderer.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/desktop/render/lens_pass.h"
#include "platform/desktop/render/piece_pass.h"
#include "platform/desktop/render/prop_pass.h"
#include "platform/desktop/render/repaint_area.h"
#include "platform/desktop/render/screen_pass.h"
#include "platform/desktop/render/surface_pass.h"

namespace piecemeal {
namespace {

/// A software rasteriser hands its threads nothing until it is flushed, and sets up every draw on
/// this thread, which takes about half of a pan's frame at 1280 × 720. So the table is flushed
/// before the pieces are set up, and the pieces in two parts: the layers up to the one that brings
/// their faces to this share, and then the rest. The lower layers are filled in while the upper
/// ones are set up. A flush after every layer, or three or four parts, gained nothing more.
constexpr float FIRST_PART_OF_THE_PIECES = 0.4F;

/// The context is shared with the user interface, which leaves it in any state.
Gl& ResetState(Gl& _gl) {
  for (const GLenum feature :
       {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
    _gl.glDisable(feature);
  }
  _gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  _gl.glDepthMask(GL_TRUE);
  _gl.glBlendEquation(GL_FUNC_ADD);
  _gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _gl.glCullFace(GL_BACK);
  _gl.glFrontFace(GL_CCW);
  return _gl;
}

}  // namespace

struct SceneRenderer::Passes {
  void DrawTable(const Frame& _frame, const std::vector<PiecePass::Layer>& _layers,
                 const ShadowMap* _shadows);

  Gl& gl = ResetState(*QOpenGLContext::currentContext()->extraFunctions());
  Painter painter{gl};
  PictureTexture picture{gl};
  ShadowMap shadowMap{gl};
  SurfacePass surface{gl, painter};
  PiecePass pieces{gl};
  PropPass props{gl, painter};
  LensPass lens{gl};
  ScreenPass screen{gl, painter};
  RepaintArea repaint;
};

void SceneRenderer::Passes::DrawTable(const Frame& _frame,
                                      const std::vector<PiecePass::Layer>& _layers,
                                      const ShadowMap* _shadows) {
  const Scene& scene = _frame.scene;
  const GlTexture* photograph = picture.Show(scene.picture);
  const auto faces = [](const PiecePass::Layer& _layer) {
    return _layer.cutOut.count + _layer.tiled.count;
  };
  int total = 0;
  for (const PiecePass::Layer& layer : _layers) total += faces(layer);
  const int firstPart =
      static_cast<int>(std::ceil(static_cast<float>(total) * FIRST_PART_OF_THE_PIECES));
  int drawn = 0;
  bool handedOver = false;
  const auto drawLayers = [&](std::span<const PiecePass::Layer> _some) {
    if (photograph == nullptr) return;
    for (const PiecePass::Layer& layer : _some) {
      pieces.Draw(_frame, layer, *photograph, _shadows);
      drawn += faces(layer);
      if (!handedOver && drawn >= firstPart && drawn < total) {
        gl.glFlush();
        handedOver = true;
      }
    }
  };

  surface.Draw(_frame, _shadows);
  // Hands the table to the rasteriser's threads before the pieces are set up.
  gl.glFlush();
  if (scene.box) {
    const float lid = scene.box->position.z + SceneBox::SIZE.z * scene.box->scale;
    const auto onLid = std::find_if(
        _layers.begin(), _layers.end(),
        [&](const PiecePass::Layer& _layer) { return _layer.level + scene.pieceThickness > lid; });
    drawLayers({_layers.begin(), onLid});
    props.DrawBox(_frame, *scene.box);
    drawLayers({onLid, _layers.end()});
  } else {
    drawLayers(_layers);
  }
  if (scene.finishedImage && photograph != nullptr)
    props.DrawFinishedImage(_frame, *scene.finishedImage, *photograph);
  for (const SceneMarker& marker : scene.markers) props.DrawMarker(_frame, marker);
}

SceneRenderer::SceneRenderer() : passes(std::make_unique<Passes>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const Scene& _scene, glm::ivec2 _size) {
  Gl& gl = ResetState(passes->gl);
  const Frame seen(_scene, _size);
  passes->lens.Begin(seen);
  const std::optional<RepaintArea::Pan> pan = passes->repaint.Panned(
      seen, passes->lens.Kept(), passes->lens.IsSmeared() && !passes->lens.IsDefocused());
  std::optional<Scene> beside;
  if (pan) {
    beside = _scene;
    beside->camera = pan->camera;
  }
  const Frame frame(beside ? *beside : _scene, _size);

  std::vector<PiecePass::Layer> layers = passes->pieces.Prepare(frame);
  const bool mapsShadows = frame.preset.shadowMapSize > 0 && !layers.empty();
  const bool mapAsBefore = mapsShadows &&
                           passes->pieces.CastShadows(frame, layers, passes->shadowMap) &&
                           passes->shadowMap.Unmoved();
  const std::optional<std::vector<glm::ivec4>> parts = passes->repaint.Find(
      frame, passes->pieces, pan, passes->lens.Kept(), mapsShadows, mapAsBefore);
  passes->lens.Open(frame, passes->repaint.Shift());

  const ShadowMap* shadows = mapsShadows ? &passes->shadowMap : nullptr;
  const auto draw = [&](const std::vector<PiecePass::Layer>& _layers) {
    // The table fills the view unless the camera has been pushed right through it.
    if (_scene.camera.position.z < _scene.board.level + SceneCamera::NEAR_CLIP * 2) {
      gl.glClearColor(0, 0, 0, 1);
      gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    passes->DrawTable(frame, _layers, shadows);
  };
  if (!parts) {
    draw(layers);
  } else {
    gl.glEnable(GL_SCISSOR_TEST);
    // Each part is drawn with only the pieces that show in it; all but the last from a copy.
    for (std::size_t index = 0; index < parts->size(); ++index) {
      const glm::ivec4 part = (*parts)[index];
      std::vector<PiecePass::Layer> copied;
      std::vector<PiecePass::Layer>& some = index + 1 < parts->size() ? copied = layers : layers;
      // Every part is culled, if only to keep every piece, as each one fills the faces' buffer.
      constexpr float EVERYWHERE = std::numeric_limits<float>::max();
      passes->pieces.Cull(
          frame, some, passes->repaint.Margin(),
          passes->repaint.Ground(frame, part)
              .value_or(glm::vec4(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE)));
      gl.glScissor(part.x, part.y, part.z, part.w);
      draw(some);
    }
    gl.glDisable(GL_SCISSOR_TEST);
  }
  passes->lens.Finish();
  gl.glBindVertexArray(0);
  size = _size;
}

void SceneRenderer::Show(const Scene& _scene) {
  ResetState(passes->gl);
  const Frame frame(_scene, size);
  passes->lens.Show(frame);
  passes->screen.Draw(frame);
  passes->gl.glBindVertexArray(0);
}

bool SceneRenderer::IsSettling() const {
  return passes->lens.IsSmeared() || passes->pieces.IsSettling();
}

}  // namespace piecemeal
