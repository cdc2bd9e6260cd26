/*
 * Derives from a scene and a size in pixels the values that drawing passes share, such as the clip
 * matrix, the visible part of the table and the scale at a depth. The constructor computes them
 * once and keeps a reference to the scene, so the scene must outlive the frame, and a camera
 * changed later needs a new one.
 */
#include "platform/desktop/render/frame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/desktop/render/piece_layers.h"

namespace piecemeal {
namespace {

// Indexed by quality level. A level added without an entry here would silently get zeros.
constexpr std::array<QualityPreset, GraphicsSettings::HIGHEST_QUALITY_LEVEL + 1> PRESETS = {{
    {.shadowMapSize = 0,
     .pictureFilter = GlTexture::Filter::NEAREST_MIPMAP,
     .smallestWalledCell = 36},
    {.shadowMapSize = 512,
     .pictureFilter = GlTexture::Filter::NEAREST_MIPMAP,
     .smallestWalledCell = 28},
    {.shadowMapSize = 1024,
     .pictureFilter = GlTexture::Filter::BLENDED_MIPMAPS,
     .smallestWalledCell = 20},
}};

/// A pin stands no higher than this many of its sizes over its point.
constexpr float PIN_REACH = 2.5F;
constexpr float HARD_EDGE = 1000;
// Keeps depths positive, so that `PixelsPerUnit` never divides by zero.
constexpr float LEAST_DEPTH = 0.01F;

float ShorterSide(glm::vec2 _size) { return std::min(_size.x, _size.y); }

glm::vec4 Footprint(const Scene& _scene) {
  const SceneCamera& camera = _scene.camera;
  // Starts from the spot under the camera. A corner whose ray finds no point at the table's level
  // adds nothing.
  glm::vec2 low = camera.position;
  glm::vec2 high = low;
  for (const glm::vec2 corner : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}}) {
    if (const auto point =
            camera.ScreenPointToRay(corner * camera.viewport).AtHeight(_scene.tableLevel)) {
      low = glm::min(low, glm::vec2(*point));
      high = glm::max(high, glm::vec2(*point));
    }
  }
  return {low, high};
}

}  // namespace

float HighestProp(const Scene& _scene) {
  float top = _scene.board.level;
  if (_scene.box)
    top = std::max(top, _scene.box->position.z + SceneBox::SIZE.z * _scene.box->scale);
  for (const SceneMarker& marker : _scene.markers)
    top = std::max(top, marker.position.z + PIN_REACH * marker.size);
  if (_scene.finishedImage) top = std::max(top, _scene.finishedImage->level);
  return top;
}

float HighestPoint(const Scene& _scene) {
  float top = HighestProp(_scene);
  for (const ScenePiece& piece : _scene.pieces)
    top = std::max(top, piece.position.z + (1 + LOOSE_ON_MAT_LIFT) * _scene.pieceThickness);
  return top;
}

// A board of 12 by 6 with a grid of 4 by 3 has cells of 3 by 2, so `cellSize` is 2; a grid of 0
// counts as 1. A quality level out of range takes the nearest preset.
Frame::Frame(const Scene& _scene, glm::ivec2 _size)
    : scene(_scene),
      size(_size),
      preset(PRESETS[std::clamp(_scene.graphics.qualityLevel, 0,
                                GraphicsSettings::HIGHEST_QUALITY_LEVEL)]),
      toClip(_scene.camera.ViewProjection()),
      cellSize(ShorterSide(_scene.board.size / glm::vec2(glm::max(_scene.grid, 1)))),
      footprint(Footprint(_scene)),
      focalPixels(static_cast<float>(_size.y) / 2 /
                  std::tan(glm::radians(SceneCamera::VERTICAL_FIELD_OF_VIEW / 2))) {}

float Frame::DepthOfLevel(float _z) const {
  // From a camera at height 10 looking straight down, level 2 lies at (2 - 10) / -1 = 8.
  return std::max((_z - scene.camera.position.z) / scene.camera.Forward().z, LEAST_DEPTH);
}

void Frame::BindFlat(const GlTexture& _texture, int _unit, GlTexture::Filter _filter,
                     glm::vec2 _repeats, float _z) const {
  // Seen from straight above, every pixel would choose the same mipmap.
  if (_filter == GlTexture::Filter::NEAREST_MIPMAP && scene.camera.tilt == 0) {
    // A texture of 1024 texels repeated 0.5 times per unit has 512 texels per unit. At 128 pixels
    // per unit that makes 4 texels per pixel. The denser direction decides, so neither one
    // flickers.
    const glm::vec2 texelsPerUnit = glm::vec2(_texture.Size()) * _repeats;
    _texture.BindForDensity(
        _unit, std::max(texelsPerUnit.x, texelsPerUnit.y) / PixelsPerUnit(DepthOfLevel(_z)));
  } else {
    _texture.Bind(_unit, _filter);
  }
}

float Frame::EdgeSharpness() const { return scene.graphics.antiAliasing ? 1 : HARD_EDGE; }

}  // namespace piecemeal
