#include "platform/desktop/render/piece_layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace piecemeal {
namespace {

/// In cells. It is past the far side of any shadow, and keeps the neighbours of what is seen, so
/// that the edge of the view does not break groups apart.
constexpr float CULL_RADIUS = 2.6F;
/// How far two pieces may be from a perfect fit and still count as joined, in cells.
constexpr float JOIN_TOLERANCE = 0.003F;
constexpr float JOIN_ANGLE_TOLERANCE = 0.1F;
constexpr float FULL_TURN = 360;
/// The spread of heights within a layer, in piece thicknesses.
constexpr float LAYER_DEPTH = 0.5F;

constexpr std::array<glm::ivec2, 4> NEIGHBOURS = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

/// Finds the pieces that fit their neighbours, from nothing but where they lie.
class Joins {
 public:
  Joins(const Scene& _scene, const std::vector<VisiblePiece>& _visible)
      : grid(_scene.grid),
        tolerance(JOIN_TOLERANCE * _scene.board.size.x / static_cast<float>(grid.x)),
        places(static_cast<std::size_t>(grid.x + 2) * static_cast<std::size_t>(grid.y + 2)) {
    for (const VisiblePiece& visible : _visible) places[Index(visible, {})].piece = &visible;
    for (const VisiblePiece& visible : _visible) {
      places[Index(visible, {})].joinedSides = std::ranges::count_if(
          NEIGHBOURS, [&](glm::ivec2 _step) { return IsJoined(visible, _step); });
    }
  }

  [[nodiscard]] bool IsAlone(const VisiblePiece& _visible) const {
    return places[Index(_visible, {})].joinedSides == 0;
  }

  [[nodiscard]] bool IsEnclosed(const VisiblePiece& _visible, glm::ivec2 _step = {}) const {
    return places[Index(_visible, _step)].joinedSides == std::ssize(NEIGHBOURS);
  }

 private:
  struct Place {
    const VisiblePiece* piece = nullptr;
    std::ptrdiff_t joinedSides = 0;
  };

  /// The places have an empty border around the grid.
  [[nodiscard]] std::size_t Index(const VisiblePiece& _visible, glm::ivec2 _step) const {
    return (_visible.piece->row + _step.y) * (grid.x + 2) + _visible.piece->column + _step.x;
  }

  [[nodiscard]] bool IsJoined(const VisiblePiece& _visible, glm::ivec2 _step) const {
    const ScenePiece& piece = *_visible.piece;
    const VisiblePiece* neighbour = places[Index(_visible, _step)].piece;
    if (neighbour == nullptr || neighbour->piece->selected != piece.selected) return false;
    const glm::vec2 offset =
        _visible.across * static_cast<float>(_step.x) + _visible.down * static_cast<float>(_step.y);
    const glm::vec3 miss = neighbour->position - _visible.position - glm::vec3(offset, 0);
    return glm::dot(miss, miss) < tolerance * tolerance &&
           std::abs(std::remainder(neighbour->piece->angle - piece.angle, FULL_TURN)) <
               JOIN_ANGLE_TOLERANCE;
  }

  glm::ivec2 grid;
  float tolerance;
  std::vector<Place> places;
};

/// A piece that is not placed but lies on the mat as flat as the placed ones.
bool IsLooseOnMat(const Scene& _scene, const ScenePiece& _piece, glm::vec3 _middle) {
  return !_piece.placed &&
         std::abs(_piece.position.z - _scene.board.level) < LAYER_DEPTH * _scene.pieceThickness &&
         std::abs(_middle.x) < _scene.board.size.x / 2 &&
         std::abs(_middle.y) < _scene.board.size.y / 2;
}

std::vector<VisiblePiece> PiecesInView(const Scene& _scene) {
  const glm::vec2 cell = _scene.board.size / glm::vec2(_scene.grid);
  const float cellSize = std::max(cell.x, cell.y);

  const glm::mat4 toClip = _scene.camera.ViewProjection();
  const glm::vec2 margin =
      CULL_RADIUS * cellSize *
      (glm::vec2(std::abs(toClip[0].x), std::hypot(toClip[1].y, toClip[2].y)) + 1.0F);

  std::vector<VisiblePiece> visible;
  visible.reserve(_scene.pieces.size());
  for (const ScenePiece& piece : _scene.pieces) {
    if (piece.column < 1 || piece.column > _scene.grid.x || piece.row < 1 ||
        piece.row > _scene.grid.y)
      continue;
    const float sine = std::sin(glm::radians(piece.angle));
    const float cosine = std::cos(glm::radians(piece.angle));
    VisiblePiece candidate{&piece, piece.position, glm::vec2(-cosine, -sine) * cell.x,
                           glm::vec2(sine, -cosine) * cell.y};
    const glm::vec3 middle =
        piece.position + glm::vec3((candidate.across + candidate.down) / 2.0F, 0);
    if (IsLooseOnMat(_scene, piece, middle))
      candidate.position.z += LOOSE_ON_MAT_LIFT * _scene.pieceThickness;
    const glm::vec4 clip = toClip * glm::vec4(middle, 1);
    // Written so that a pose that is not a number is left out too.
    if (std::abs(clip.x) < clip.w + margin.x && std::abs(clip.y) < clip.w + margin.y) {
      visible.push_back(candidate);
    }
  }
  return visible;
}

}  // namespace

std::vector<PieceLayer> ArrangeInLayers(const Scene& _scene) {
  if (_scene.picture.isNull() || _scene.grid.x < 1 || _scene.grid.y < 1) return {};
  const std::vector<VisiblePiece> visible = PiecesInView(_scene);

  std::vector<float> heights;
  heights.reserve(visible.size());
  for (const VisiblePiece& candidate : visible) heights.push_back(candidate.position.z);
  std::sort(heights.begin(), heights.end());

  std::vector<PieceLayer> layers;
  for (const float height : heights) {
    if (layers.empty() || height - layers.back().level > LAYER_DEPTH * _scene.pieceThickness) {
      layers.push_back({.level = height});
    }
  }
  const Joins joins(_scene, visible);
  // Keeping the scene's order within a layer stops overlapping tabs from flickering while the
  // physics settles.
  for (VisiblePiece candidate : visible) {
    candidate.joined = !joins.IsAlone(candidate);
    const auto above = std::upper_bound(
        layers.begin(), layers.end(), candidate.position.z,
        [](float _height, const PieceLayer& _layer) { return _height < _layer.level; });
    PieceLayer& layer = *std::prev(above);
    if (!joins.IsEnclosed(candidate)) {
      layer.exposed.push_back(candidate);
      continue;
    }
    layer.enclosed.push_back(candidate);
    if (!std::ranges::all_of(
            NEIGHBOURS, [&](glm::ivec2 _step) { return joins.IsEnclosed(candidate, _step); })) {
      layer.bordering.push_back(candidate);
    }
  }
  return layers;
}

}  // namespace piecemeal
