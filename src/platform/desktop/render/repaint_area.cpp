#include "platform/desktop/render/repaint_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>

#include "platform/desktop/render/piece_layers.h"

namespace piecemeal {
namespace {

/// How far, in cells, beyond a piece's outline it may change the picture: the anti-aliased rim of
/// its face, its softened shades and the penumbra of its shadow all lie within this.
constexpr float PIECE_REACH = 0.5F;
/// Texels of the shadow map by which a changed shadow may reach further: one for the rectangle that
/// a caster is noted to touch, one for the filtering of the map, and one to spare.
constexpr float SHADOW_TEXELS = 3;
/// The map's side is at most this much more than the part of the table that it must cover.
constexpr float SHADOW_MAP_SLACK = 1.2F;
/// Pixels around what is drawn, for the rounding of its edges.
constexpr int EDGE_PIXELS = 2;
/// Points nearer the camera than this are not projected.
constexpr float NEAREST_DEPTH = 1e-4F;
/// A marker's pin, its ring and the spot under it lie within so many of its sizes of its tip.
constexpr float MARKER_REACH = 3;

/// The rectangle of pixels around the points that it is shown, unless one of them is behind the
/// camera.
class PixelBounds {
 public:
  explicit PixelBounds(const Frame& _frame) : frame(_frame) {}

  void Include(glm::vec3 _point) {
    const glm::vec4 clip = frame.toClip * glm::vec4(_point, 1);
    if (!(clip.w > NEAREST_DEPTH)) {
      behind = true;
      return;
    }
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5F + 0.5F) * glm::vec2(frame.size);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }

  /// The box between two corners.
  void Include(glm::vec3 _low, glm::vec3 _high) {
    for (const glm::vec3 corner : {glm::vec3(0, 0, 0),
                                   {1, 0, 0},
                                   {0, 1, 0},
                                   {1, 1, 0},
                                   {0, 0, 1},
                                   {1, 0, 1},
                                   {0, 1, 1},
                                   {1, 1, 1}}) {
      Include(glm::mix(_low, _high, corner));
    }
  }

  /// The least x and y of the framebuffer's rectangle, and its width and height.
  [[nodiscard]] std::optional<glm::ivec4> Rectangle() const {
    if (behind) return std::nullopt;
    if (low.x > high.x) return glm::ivec4(0);
    const auto edge = static_cast<float>(EDGE_PIXELS);
    const glm::vec2 size(frame.size);
    const glm::ivec2 least(glm::clamp(glm::floor(low) - edge, glm::vec2(0), size));
    const glm::ivec2 most(glm::clamp(glm::ceil(high) + edge, glm::vec2(0), size));
    return glm::ivec4(least, glm::max(most - least, 0));
  }

 private:
  const Frame& frame;
  glm::vec2 low{std::numeric_limits<float>::max()};
  glm::vec2 high{std::numeric_limits<float>::lowest()};
  bool behind = false;
};

/// Texels of the shadow map, at most, to a cell.
float ShadowTexelInCells(const Frame& _frame) {
  const glm::vec4 view = _frame.footprint;
  const float covered = std::max(view.z - view.x, view.w - view.y) + 2 * _frame.cellSize;
  return SHADOW_MAP_SLACK * covered / static_cast<float>(_frame.preset.shadowMapSize) /
         _frame.cellSize;
}

/// The highest that any piece's top may be drawn.
float HighestTop(const Scene& _scene) {
  float top = _scene.tableLevel;
  for (const ScenePiece& piece : _scene.pieces) top = std::max(top, piece.position.z);
  return top + (1 + LOOSE_ON_MAT_LIFT) * _scene.pieceThickness;
}

}  // namespace

std::optional<glm::vec4> RepaintArea::Ground(const Frame& _frame, glm::ivec4 _area) const {
  const SceneCamera& camera = _frame.scene.camera;
  // A pixel's edge or two more, as around what is drawn, against rounding.
  const auto edge = static_cast<float>(EDGE_PIXELS);
  const glm::vec2 low = glm::vec2(_area.x, _area.y) - edge;
  const glm::vec2 high = glm::vec2(_area.x + _area.z, _area.y + _area.w) + edge;
  glm::vec2 least(std::numeric_limits<float>::max());
  glm::vec2 most(std::numeric_limits<float>::lowest());
  // What the area shows at one height lies within what its corners show there, and between two
  // heights within what they show at either.
  for (const glm::vec2 corner : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}}) {
    const glm::vec2 pixel = glm::mix(low, high, corner);
    const Ray ray = camera.ScreenPointToRay(pixel / glm::vec2(_frame.size) * camera.viewport);
    for (const float height : {_frame.scene.tableLevel, highest}) {
      const std::optional<glm::vec3> point = ray.AtHeight(height);
      if (!point) return std::nullopt;
      least = glm::min(least, glm::vec2(*point));
      most = glm::max(most, glm::vec2(*point));
    }
  }
  return glm::vec4(least, most);
}

std::optional<glm::ivec4> RepaintArea::Find(const Frame& _frame, const PiecePass& _pieces,
                                            bool _pictureKept, bool _mapsShadows,
                                            bool _mapAsBefore) {
  const Scene& scene = _frame.scene;
  Scene rest = scene;
  rest.pieces.clear();
  std::vector<SceneMarker> markers = std::exchange(rest.markers, {});
  const bool comparable = _pictureKept && last && *last == rest && lastSize == _frame.size &&
                          lastMapsShadows == _mapsShadows && (!_mapsShadows || _mapAsBefore);
  last = std::move(rest);
  std::swap(lastMarkers, markers);
  lastSize = _frame.size;
  lastMapsShadows = _mapsShadows;
  if (!comparable) return std::nullopt;

  margin = PIECE_REACH + (_mapsShadows ? SHADOW_TEXELS * ShadowTexelInCells(_frame) : 0);
  const std::optional<std::vector<PiecePass::Change>> changes = _pieces.Changes(margin);
  if (!changes) return std::nullopt;

  PixelBounds bounds(_frame);
  // A piece's shadow falls along the light onto whatever lies below it, down to the table, and
  // the map of shadows is read along the light at every height up to the highest top. So all that
  // a piece may change lies in a slanted box that reaches from the table to that top.
  const float table = scene.tableLevel;
  highest = HighestTop(scene);
  for (const PiecePass::Change& change : *changes) {
    const float top = change.underside + scene.pieceThickness;
    const float ceiling = std::max(highest, top);
    for (const float along : {top - ceiling, top - table}) {
      const glm::vec2 shift = SHADOW_SLOPE * along;
      bounds.Include(glm::vec3(glm::vec2(change.footprint) + shift, table),
                     glm::vec3(glm::vec2(change.footprint.z, change.footprint.w) + shift, ceiling));
    }
  }
  if (markers != lastMarkers) {
    for (const std::vector<SceneMarker>* some : {&markers, &lastMarkers}) {
      for (const SceneMarker& marker : *some) {
        const float reach = MARKER_REACH * marker.size;
        bounds.Include(glm::vec3(glm::vec2(marker.position) - reach,
                                 std::min(scene.board.level, marker.position.z - reach)),
                       marker.position + reach);
      }
    }
  }
  return bounds.Rectangle();
}

}  // namespace piecemeal
