#include "platform/desktop/render/repaint_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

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
/// How far, in pixels, what is kept as the camera pans may lie from where it would be drawn.
constexpr float LARGEST_SLIP = 0.5F;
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

/// The highest that anything is drawn: a piece's top, which a loose piece on the mat is drawn a
/// little above, or whatever else stands on the table.
float HighestDrawn(const Scene& _scene) {
  float top = HighestProp(_scene);
  for (const ScenePiece& piece : _scene.pieces) {
    const bool onMat = piece.position.z < _scene.board.level + _scene.pieceThickness;
    top = std::max(
        top, piece.position.z + (1 + (onMat ? LOOSE_ON_MAT_LIFT : 0)) * _scene.pieceThickness);
  }
  return top;
}

/// The highest that any piece's top may be drawn.
float HighestTop(const Scene& _scene) {
  float top = _scene.tableLevel;
  for (const ScenePiece& piece : _scene.pieces) top = std::max(top, piece.position.z);
  return top + (1 + LOOSE_ON_MAT_LIFT) * _scene.pieceThickness;
}

/// The strips of pixels that a pan of the picture by `_step` brings into view, unless a change that
/// `_include` puts into a rectangle of pixels lies outside them.
template <typename Include>
std::optional<std::vector<glm::ivec4>> Strips(const Frame& _frame,
                                              const std::vector<PiecePass::Change>& _changes,
                                              glm::ivec2 _step, const Include& _include) {
  // The pixels that the pan keeps are copied, and only those that it brings into view are drawn,
  // which must hold all that has changed, such as the pieces that come into view or leave it.
  const glm::ivec2 size = _frame.size;
  const glm::ivec2 keptLow = glm::max(_step, 0);
  const glm::ivec2 keptHigh = size + glm::min(_step, 0);
  for (const PiecePass::Change& change : _changes) {
    PixelBounds bounds(_frame);
    _include(bounds, change);
    const std::optional<glm::ivec4> changed = bounds.Rectangle();
    if (!changed) return std::nullopt;
    const glm::ivec2 low(changed->x, changed->y);
    const glm::ivec2 high = low + glm::ivec2(changed->z, changed->w);
    if (glm::all(glm::lessThan(low, keptHigh)) && glm::all(glm::lessThan(keptLow, high)))
      return std::nullopt;
  }
  return TravelMap::ComingIntoView(size, _step);
}

}  // namespace

std::optional<glm::vec4> RepaintArea::Ground(const Frame& _frame, glm::ivec4 _part) const {
  const SceneCamera& camera = _frame.scene.camera;
  // A pixel's edge or two more, as around what is drawn, against rounding.
  const auto edge = static_cast<float>(EDGE_PIXELS);
  const glm::vec2 low = glm::vec2(_part.x, _part.y) - edge;
  const glm::vec2 high = glm::vec2(_part.x + _part.z, _part.y + _part.w) + edge;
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

std::optional<RepaintArea::Pan> RepaintArea::Panned(const Frame& _seen, bool _pictureKept,
                                                    bool _smearedAndInFocus) {
  const Scene& scene = _seen.scene;
  if (!_pictureKept || !_smearedAndInFocus || !last || lastSize != _seen.size ||
      scene.markers != lastMarkers)
    return std::nullopt;
  const SceneCamera& now = scene.camera;
  const SceneCamera& before = last->camera;
  // Only from straight above does a level plane move alike all over the view.
  if (now.tilt != 0 || before.tilt != 0 || now.position.z != before.position.z ||
      now.viewport != before.viewport)
    return std::nullopt;
  Scene rest = scene;
  rest.pieces.clear();
  rest.markers.clear();
  rest.camera = before;
  if (*last != rest) return std::nullopt;
  const GraphicsSettings& graphics = scene.graphics;
  if (_seen.preset.shadowMapSize > 0) {
    // A map that follows the view moves its texels under the shadows, and one that does not cover
    // the whole view moves the edge of the shadows with the camera.
    const glm::vec4 view = _seen.footprint;
    const glm::vec2 eye = now.position;
    if (graphics.shadowProjection == ShadowProjection::CLOSE_FIT ||
        glm::any(glm::lessThan(glm::vec2(view), eye - graphics.shadowDistance)) ||
        glm::any(glm::greaterThan(glm::vec2(view.z, view.w), eye + graphics.shadowDistance)))
      return std::nullopt;
  }

  // Things at the height halfway between the table and the highest of them move by whole pixels,
  // and those higher or lower by a little more or less. The heights must stay as they were since
  // the picture was last drawn whole, for what was kept to have slipped as reckoned.
  const float lowest = scene.tableLevel;
  const float top = HighestDrawn(scene);
  if (!travelled.IsWhole() && top != panTop) return std::nullopt;
  panTop = top;
  const float halfway = (lowest + top) / 2;
  const float depth = now.position.z - halfway;
  if (!(depth > (top - lowest) / 2)) return std::nullopt;
  const glm::vec3 below(glm::vec2(now.position), halfway);
  const glm::vec2 toPixels = glm::vec2(_seen.size) / now.viewport;
  const glm::vec2 motion =
      (glm::vec2(now.WorldToScreenPoint(below)) - glm::vec2(before.WorldToScreenPoint(below))) *
      toPixels;
  const glm::ivec2 whole(glm::round(motion));
  if (glm::any(glm::greaterThanEqual(glm::abs(whole) * 2, _seen.size))) return std::nullopt;

  // What is kept slips by this share of how far the picture has moved since it was drawn.
  const float slip =
      std::max(depth / (depth - (top - halfway)) - 1, 1 - depth / (depth + (halfway - lowest)));
  const float reachLeft = LARGEST_SLIP / std::max(slip, std::numeric_limits<float>::min());
  panned = travelled.Moved(whole);
  // Slices across the way that the pan goes are drawn afresh by turns, at a steady cost, so that
  // each part of the picture is brought up to date before it slips too far. Taken in the order in
  // which the picture moves, each slice catches up with what the one before it drew. Whatever else
  // happens, the map tells when something would slip too far, and then the frame is drawn whole.
  const float step = std::max(glm::length(glm::vec2(whole)), 1.0F);
  const int along = std::abs(whole.x) >= std::abs(whole.y) ? 0 : 1;
  const glm::ivec2 size = _seen.size;
  // The slices stay where they are on the screen while what they show moves on, so the turn takes
  // a little longer to come round to all of it. No slice is thinner than a square.
  const float across = static_cast<float>(size[along]);
  const float turnFrames = reachLeft / (step * (1 + reachLeft / across));
  const int slices = std::min(static_cast<int>(std::min(std::floor(turnFrames) - 1, across)),
                              size[along] / TravelMap::SQUARE);
  if (slices < 2) return std::nullopt;
  glm::ivec4 refreshed{0};
  if (panned.Reach() > reachLeft - static_cast<float>(slices + 1) * step) {
    const int turn = nextSlice++ % slices;
    const int slice = whole[along] > 0 ? turn : slices - 1 - turn;
    glm::ivec4 pixels(0, 0, size);
    pixels[along] = size[along] * slice / slices;
    pixels[along + 2] = size[along] * (slice + 1) / slices - pixels[along];
    refreshed = panned.Squared(pixels);
    panned.Redraw(refreshed);
  }
  if (panned.Reach() > reachLeft) return std::nullopt;

  // A camera's level motion moves the view alike along each of the screen's axes.
  SceneCamera beside = now;
  for (int axis = 0; axis < 2; ++axis) {
    beside.position[axis] =
        whole[axis] == 0
            ? before.position[axis]
            : before.position[axis] + (now.position[axis] - before.position[axis]) *
                                          static_cast<float>(whole[axis]) / motion[axis];
  }
  return Pan{.shift = whole, .camera = beside, .refreshed = refreshed};
}

std::optional<std::vector<glm::ivec4>> RepaintArea::Find(const Frame& _frame,
                                                         const PiecePass& _pieces,
                                                         const std::optional<Pan>& _pan,
                                                         bool _pictureKept, bool _mapsShadows,
                                                         bool _mapAsBefore) {
  const Scene& scene = _frame.scene;
  Scene rest = scene;
  rest.pieces.clear();
  std::vector<SceneMarker> markers = std::exchange(rest.markers, {});
  const bool comparable = [&] {
    if (!_pictureKept || !last || lastSize != _frame.size || lastMapsShadows != _mapsShadows)
      return false;
    // `Panned` found all but the camera as it was. The map has moved with the view, by whole
    // texels, and what lay still falls on the same texels of the table as before.
    if (_pan) return true;
    // A moved picture is a little off, and serves no frame that the motion does not smear.
    return travelled.IsWhole() && *last == rest && (!_mapsShadows || _mapAsBefore);
  }();
  last = std::move(rest);
  std::swap(lastMarkers, markers);
  lastSize = _frame.size;
  lastMapsShadows = _mapsShadows;
  shift = glm::ivec2(0);
  const auto whole = [this, &_frame] {
    travelled.Reset(_frame.size);
    return std::nullopt;
  };
  if (!comparable) return whole();

  margin = PIECE_REACH + (_mapsShadows ? SHADOW_TEXELS * ShadowTexelInCells(_frame) : 0);
  const std::optional<std::vector<PiecePass::Change>> changes = _pieces.Changes(margin);
  if (!changes) return whole();

  // A piece's shadow falls along the light onto whatever lies below it, down to the table, and
  // the map of shadows is read along the light at every height up to the highest top. So all that
  // a piece may change lies in a slanted box that reaches from the table to that top.
  const float table = scene.tableLevel;
  highest = HighestTop(scene);
  const auto include = [&](PixelBounds& _bounds, const PiecePass::Change& _change) {
    const float top = _change.underside + scene.pieceThickness;
    const float ceiling = std::max(highest, top);
    for (const float along : {top - ceiling, top - table}) {
      const glm::vec2 slant = SHADOW_SLOPE * along;
      _bounds.Include(
          glm::vec3(glm::vec2(_change.footprint) + slant, table),
          glm::vec3(glm::vec2(_change.footprint.z, _change.footprint.w) + slant, ceiling));
    }
  };
  if (_pan) {
    std::optional<std::vector<glm::ivec4>> strips = Strips(_frame, *changes, _pan->shift, include);
    if (!strips) return whole();
    shift = _pan->shift;
    travelled = std::move(panned);
    if (_pan->refreshed.z > 0) strips->push_back(_pan->refreshed);
    return strips;
  }

  PixelBounds bounds(_frame);
  for (const PiecePass::Change& change : *changes) include(bounds, change);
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
  const std::optional<glm::ivec4> changed = bounds.Rectangle();
  if (!changed) return whole();
  return std::vector{*changed};
}

}  // namespace piecemeal
