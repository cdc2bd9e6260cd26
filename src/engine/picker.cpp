/*
 * Finds what lies under a screen point by casting one ray at every piece and at the box. Intersect
 * gives the point as a share of the cell, and Pick keeps the highest outline hit and the highest
 * near miss apart.
 */
#include "engine/picker.h"

#include <glm/geometric.hpp>

#include "engine/geometry.h"
#include "platform/piece_shapes.h"

namespace piecemeal {
namespace {

/// How far beyond its cell a piece is still a near miss, as a share of the cell.
constexpr float NEAR_MISS = 0.1F;

std::optional<PieceHit> Intersect(const PieceGrid& _grid, const Ray& _ray, Piece& _piece) {
  const glm::vec3 extent = _grid.Extent(_piece);
  const std::optional<glm::vec3> point = _ray.AtHeight(_piece.position.z + extent.z);
  // Spares the trigonometry for nearly all pieces.
  if (!point ||
      glm::distance(glm::vec2(*point), glm::vec2(_piece.position)) > 2 * (extent.x + extent.y))
    return {};
  const glm::vec2 fromCentre = Rotation(-_piece.angle) * (*point - _grid.Centre(_piece));
  // Shares grow against the table's axes: half an extent along both gives (0, 0), the top left.
  return PieceHit{&_piece, *point, 0.5F - fromCentre / glm::vec2(extent)};
}

bool IsInside(glm::vec2 _share, float _margin) {
  return std::abs(_share.x - 0.5F) <= 0.5F + _margin && std::abs(_share.y - 0.5F) <= 0.5F + _margin;
}

}  // namespace

std::optional<PieceHit> Pick(PieceGrid& _grid, const SceneCamera& _camera, glm::vec2 _screenPoint,
                             PieceFilter _accepts) {
  const Ray ray = _camera.ScreenPointToRay(_screenPoint);
  std::optional<PieceHit> highest;
  std::optional<PieceHit> highestMiss;
  const auto offer = [_accepts](std::optional<PieceHit>& _best, const PieceHit& _hit) {
    // A refused piece does not hide those below it.
    if ((!_best || _hit.point.z > _best->point.z) && _accepts(*_hit.piece)) _best = _hit;
  };

  for (Piece* piece : _grid.Pieces()) {
    const std::optional<PieceHit> hit = Intersect(_grid, ray, *piece);
    if (!hit || !IsInside(hit->share, 1)) continue;
    if (PieceContains(piece->shape, hit->share)) {
      offer(highest, *hit);
    } else if (IsInside(hit->share, NEAR_MISS)) {
      offer(highestMiss, *hit);
    }
  }
  const std::optional<PieceHit> lid =
      _grid.box.IsMovable() ? Intersect(_grid, ray, _grid.box) : std::nullopt;
  if (lid && IsInside(lid->share, 0)) offer(highest, *lid);
  // Any outline hit beats a near miss, even a higher one.
  return highest ? highest : highestMiss;
}

}  // namespace piecemeal
