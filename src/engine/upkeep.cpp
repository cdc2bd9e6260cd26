/*
 * Wakes at a fixed period and checks the pieces one group at a time. Each member of a group is
 * first given a usable position and height, and after that the whole group is tossed back towards
 * the middle if its leader lies too far out. The repair has to come first, because the toss
 * computes its direction from the leader's position.
 */
#include "engine/upkeep.h"

#include <glm/glm.hpp>

#include "base/log.h"
#include "engine/geometry.h"
#include "engine/groups.h"

namespace piecemeal {
namespace {

constexpr double UPKEEP_PERIOD = 5;
constexpr float PIECE_LEVEL_SLOP = 0.0001F;
constexpr float SUNKEN_OBJECT_LEVEL = -0.1F;
/// How far beyond the view limits a piece may lie, and the push that it gets beyond that.
constexpr float STRAY_DISTANCE = 3;
constexpr float RETURN_SPEED = 2.8F;
constexpr float RETURN_RISE = 16;

}  // namespace

Upkeep::Upkeep(PieceGrid& _grid, PieceBodies& _bodies, const TableCamera& _camera,
               Scheduler& _scheduler)
    : grid(_grid), bodies(_bodies), camera(_camera), tasks(_scheduler) {
  tasks.Start(PeriodicUpdate());
}

Task Upkeep::PeriodicUpdate() {
  while (true) {
    co_await Seconds(UPKEEP_PERIOD);
    PieceList everything = grid.Pieces();
    if (grid.box.IsMovable()) everything.push_back(&grid.box);
    // What is being carried may pass anywhere on its way, and is put down properly.
    for (const Piece* leader : OnePerGroup(everything)) {
      if (std::ranges::any_of(*leader->group, &Piece::IsCarried)) continue;
      for (Piece* member : *leader->group) Repair(*member);
      if (leader->IsMovable()) ReturnIfOutOfBound(*leader);
    }
  }
}

void Upkeep::Repair(Piece& _piece) const {
  const std::string_view kind = _piece.IsPuzzlePiece() ? "Piece" : "Object";
  glm::vec3& at = _piece.position;
  if (!IsFinite(at) || !std::isfinite(_piece.angle)) {
    Log::Warning("{} {} being placed back on table due to invalid position: {},{},{}", kind,
                 _piece.name, at.x, at.y, at.z);
    at = _piece.IsPlaced() ? grid.PiecePosition(_piece.place) : FiniteOr(at, {});
    _piece.angle = FiniteOr(_piece.angle, 0);
  } else if (!_piece.IsPuzzlePiece()) {
    if (at.z >= SUNKEN_OBJECT_LEVEL) return;
    Log::Warning("Object {} being moved up from z: {}", _piece.name, at.z);
  } else {
    if (at.z >= SurfaceUnder(_piece) - PIECE_LEVEL_SLOP) return;
    Log::Warning("{} {} being moved up from pivot z: {}", _piece.IsPlaced() ? "Placed piece" : kind,
                 _piece.name, at.z);
  }
  // Looked up only now, because the surface depends on where the piece lies, which may just have
  // changed.
  at.z = SurfaceUnder(_piece);
  PositionConnectedPiecesRelativeToPiece(grid, _piece);
}

void Upkeep::ReturnIfOutOfBound(const Piece& _piece) {
  const glm::vec2 at = _piece.position;
  const TableCamera::Limits& limits = camera.ViewLimits();
  // With a view limit of 10 on one side, a piece at 13 stays and one at 13.5 is tossed.
  if (at == glm::clamp(at, limits.min - STRAY_DISTANCE, limits.max + STRAY_DISTANCE)) return;
  const float rise = RETURN_RISE * (1 + static_cast<float>(random.NextDouble()));
  // The board is centred on the origin, so -at points home. Normalizing fixes the speed and lets
  // the random rise vary only the steepness: from (20, 0) with a rise of 20, the toss goes up at
  // 45 degrees.
  bodies.Toss(_piece, glm::normalize(glm::vec3(-at, rise)) * RETURN_SPEED);
  Log::Info("Returning piece {}", _piece.name);
}

float Upkeep::SurfaceUnder(const Piece& _piece) const {
  const bool overBoard = glm::all(
      glm::lessThanEqual(glm::abs(glm::vec2(grid.Pivot(_piece))), grid.BoardSize() / 2.0F));
  return _piece.IsPlaced() || overBoard ? PLACED_LEVEL : TABLE_LEVEL;
}

}  // namespace piecemeal
