#pragma once

#include "base/consistant_random.h"
#include "base/task.h"
#include "engine/piece_bodies.h"
#include "engine/table_camera.h"

namespace piecemeal {

/// Every few seconds, brings back pieces that are lost: nowhere, under the table, or far out of
/// view.
class Upkeep {
 public:
  Upkeep(PieceGrid& _grid, PieceBodies& _bodies, const TableCamera& _camera, Scheduler& _scheduler);

 private:
  Task PeriodicUpdate();
  void Repair(Piece& _piece) const;
  void ReturnIfOutOfBound(const Piece& _piece);
  /// The height of the board or of the table under a piece.
  [[nodiscard]] float SurfaceUnder(const Piece& _piece) const;

  PieceGrid& grid;
  PieceBodies& bodies;
  const TableCamera& camera;
  ConsistantRandom random{0};
  TaskScope tasks;
};

}  // namespace piecemeal
