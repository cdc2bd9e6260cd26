/*
 * Goes through the pieces of a table and, by way of Expect, throws at the first that is lost,
 * missing from its own group or out of line with the group's other members.
 */
#include "fuzz/table_check.h"

#include "engine/geometry.h"
#include "engine/jigsaw_puzzle.h"
#include "fuzz/target.h"

namespace piecemeal::fuzz {

void ExpectPlayable(const JigsawPuzzle& _table) {
  // Far outside the view, but near enough for the table's upkeep to fetch a piece back.
  constexpr float FARTHEST = 100;
  constexpr float ROUNDING = 0.01F;

  for (const Piece* piece : _table.grid.Pieces()) {
    // A NaN position fails here too, since comparing NaN is false; the angle has no bound, so it
    // needs its own test.
    Expect(glm::length(piece->position) < FARTHEST && std::isfinite(piece->angle),
           "every piece is somewhere", piece->name);
    Expect(std::ranges::count(*piece->group, piece) == 1, "a piece is in its group", piece->name);

    for (const Piece* member : *piece->group) {
      Expect(member->group == piece->group && member->IsPlaced() == piece->IsPlaced(),
             "a group is placed as a whole", piece->name);
      // Positions need not agree while a piece of the group is still moving, so only the fit is
      // skipped.
      if (piece->AnyInGroup(&Piece::animated)) continue;
      const glm::vec3 fit =
          piece->position + Rotation(piece->angle) * _table.grid.OffsetBetween(*piece, *member);
      Expect(glm::distance(fit, member->position) < ROUNDING, "joined pieces fit", piece->name);
    }
  }
}

}  // namespace piecemeal::fuzz
