/*
 * Plays whole puzzles through the same mouse actions a player uses and compares the resulting
 * tables. One test solves a scattered puzzle, one restores a saved table into a fresh one, and one
 * replays the moves of a first table on a second. Both tables of a pair are built with the same
 * size and seed, since pieces are matched by their place in the grid.
 */
#include "base/consistant_random.h"
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::Contains;
using testing::StartsWith;

void ExpectSameTable(const JigsawPuzzle& _actual, const JigsawPuzzle& _expected, float _tolerance) {
  // Structure comes first, because the loop looks up a twin for each piece and dereferences it. A
  // failed ASSERT leaves only this helper, so the calling test carries on.
  ASSERT_EQ(Structure(_actual), Structure(_expected));
  EXPECT_EQ(CountConnections(_actual.grid), CountConnections(_expected.grid));
  for (const Piece* piece : _expected.grid.Pieces()) {
    const Piece& twin = *_actual.grid.PlaceToPiece(piece->place);
    ASSERT_THAT(twin.position, IsAt(piece->position, _tolerance)) << piece->name;
    ASSERT_NEAR(TurnBetween(twin.angle, piece->angle), 0, 0.01) << piece->name;
  }
}

TEST(WholePuzzle, TheMouseAloneSolvesARotatedPuzzleFromItsScatter) {
  RecordingTable table;
  table.Build({6, 6}, 42);
  table.ShowBox({0.8, 0.77, 0.125});

  table.player.Solve();
  table.RunFor(1);

  EXPECT_THAT(table.TakeEvents(),
              Contains(StartsWith(fmt::format("solved in {} moves", table.score.GetPuzzleMoves())))
                  .Times(1));
  // A 6 by 6 grid has 5 joins along each of 6 rows and 5 along each of 6 columns, 60 in all.
  EXPECT_EQ(CountConnections(table.grid), 5 * 6 + 6 * 5);
  for (const ScenePiece& piece : table.app.scene.pieces) {
    EXPECT_EQ(piece.position, table.grid.PiecePosition({piece.column, piece.row}));
    EXPECT_EQ(piece.angle, 0);
  }
}

TEST(WholePuzzle, ATableSurvivesSaveAndRestoreJustBelowAndAtHalfSolved) {
  RecordingTable table;
  table.Build({6, 4}, 5);
  table.player.JoinTo(table.At(1, 4).name, table.At(2, 4).name);
  table.player.JoinTo(table.At(3, 4).name, table.At(2, 4).name);
  table.player.Click(table.At(2, 4).name);
  table.player.MoveTo(table.At(6, 4).name, {0.1, -0.4});

  // The grid has 24 pieces, so 11 is just below half and 12 is exactly half. The second pass drops
  // the first 11 again, which must not change the count.
  for (const int placed : {11, 12}) {
    for (const Piece* piece : std::span(table.grid.Pieces()).first(placed))
      table.player.DropInPlace(piece->name);
    table.RunFor(1);
    RecordingTable restored;
    restored.Build({6, 4}, 5);

    ASSERT_TRUE(restored.JSONToState(table.StateToJSON()));
    // Comparing after six seconds, not at once, also shows that the restored table stays as it was
    // loaded.
    restored.RunFor(6);

    EXPECT_EQ(restored.grid.PiecesPlaced(), placed);
    ExpectSameTable(restored, table, 1e-5F);
  }
}

TEST(WholePuzzle, ASecondTableFedOnlyTheMovesEndsTheSameOnTheFinestGrid) {
  RecordingTable first;
  RecordingTable second;
  first.Build({80, 25}, 3);
  second.Build({80, 25}, 3);
  // The moves come much faster than they are replayed, and the second table runs at another frame
  // rate.
  second.frameSeconds = 1.0 / 23;
  // The second table learns of the first through this callback alone, and gets a single frame of
  // 1/23 s for each move.
  first.onMove = [&second](const SentMove& _move) {
    second.Receive(_move);
    second.RunFrame();
  };

  ConsistantRandom random(1);
  // Drops miss their target slightly: a draw of 0.75 gives 0.25 * 0.006 = 0.0015 of offset. The
  // fixed seed repeats the same draws on each run.
  const auto sloppily = [&random] {
    return glm::vec2(random.NextDouble() - 0.5, random.NextDouble() - 0.5) * 0.006F;
  };
  // The target is passed as a function so that it is worked out after the turn and the pick-up,
  // from where the pieces then are.
  const auto drop = [&](const Piece& _piece, const std::function<glm::vec2()>& _where) {
    first.player.TurnUpright(_piece.name);
    ASSERT_TRUE(first.player.PickUp(_piece.name));
    first.player.DragTo(_where() + sloppily());
    first.player.Drop();
  };
  const auto attach = [&](const Piece& _piece, const Piece& _to) {
    drop(_piece, [&] { return first.Beside(_to, _piece); });
  };
  const auto place = [&](const Piece& _piece) {
    drop(_piece, [&] { return first.grid.PiecePosition(_piece.place); });
  };

  for (const int row : {3, 4, 9, 20}) {
    // The first piece of a row is never dropped itself, so it has to be turned upright here before
    // others are attached to it.
    first.player.TurnUpright(first.At(11, row).name);
    for (int column = 12; column <= 14; ++column)
      attach(first.At(column, row), first.At(column - 1, row));
  }
  // Links the chains of rows 3 and 4, four pieces each, into the group of eight checked at the
  // end.
  attach(first.At(14, 4), first.At(14, 3));
  place(first.At(12, 9));
  place(first.At(12, 10));
  place(first.At(80, 25));
  // Throws one piece of the large group and one single piece, so motion after the release has to
  // agree on both tables too.
  for (const Piece* piece : {&first.At(11, 3), &first.At(50, 5)}) {
    ASSERT_TRUE(first.player.PickUp(piece->name));
    first.player.DragTo({0.3, 0});
    first.player.Throw({-2, 1});
  }
  first.RunFor(3);
  // Gives the second table time to work through the moves it has received but not yet replayed.
  second.RunFor(3);

  // Placing (12, 9) brings its whole chain of four; with (12, 10) and (80, 25) that makes six.
  EXPECT_EQ(first.grid.PiecesPlaced(), 6);
  EXPECT_EQ(first.At(11, 3).group->size(), 8);
  ExpectSameTable(second, first, 1e-3F);
}

}  // namespace
}  // namespace piecemeal
