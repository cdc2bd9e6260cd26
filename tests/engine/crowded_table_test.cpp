/*
 * Fires random actions at a small table, one before each frame, and checks after each frame that
 * groups and placed pieces are intact. The actions mix the local pointer with moves, reservations
 * and shifts that arrive from others. After each round the input is released and the table must
 * come to rest. The random numbers start from a fixed seed and carry on through the rounds, so a
 * failure can be repeated while the rounds differ.
 */
#include "base/consistant_random.h"
#include "table_fixture.h"

namespace piecemeal {
namespace {

/// The local mouse and other players all go for the same few pieces at once, at random.
class CrowdedTable : public testing::Test {
 protected:
  Piece& AnyPiece() {
    // One number more than there are pieces: with 12 pieces, 0 to 11 pick a piece and 12 picks the
    // box.
    const int index = random.Next(table.grid.PieceCount() + 1);
    return index == table.grid.PieceCount() ? table.grid.box : *table.grid.Pieces()[index];
  }
  bool OneIn(int _count) { return random.Next(_count) == 0; }
  glm::vec3 AnyPoint() { return {2 * random.NextDouble() - 1, 2 * random.NextDouble() - 1, 0.1}; }
  ReportedDrop AnyDrop() { return {AnyPoint(), static_cast<float>(random.Next(360)), AnyPoint()}; }

  void AnyMove() {
    // The links are drawn without looking at the table, so a reported result may name sides where
    // the piece has no neighbour.
    const DropResult result{true, OneIn(4), {OneIn(4), OneIn(4), OneIn(4), OneIn(4)}};
    table.replay.DuplicateMove(AnyPiece(), AnyDrop(), OneIn(3) ? result : DropResult(), 9);
  }

  void DoAnything() {
    Input& input = table.app.input;
    switch (random.Next(10)) {
      case 0: AnyMove(); break;
      case 1: table.reservations.ReservePiece(AnyPiece(), "Ann"); break;
      case 2:
        // Both entries may be the same piece, or the box.
        table.replay.DuplicateMoveSelected({&AnyPiece(), &AnyPiece()}, AnyPiece(), AnyDrop());
        break;
      case 3:
        table.sorter.MoveGroupByDelta(AnyPoint() / 4.0F, {&AnyPiece(), &AnyPiece(), &AnyPiece()});
        break;
      case 4:
        if (Piece& piece = AnyPiece(); piece.IsOnTable())
          table.selection.SelectPieceAndConnected(piece, false);
        break;
      case 5:
      // Presses twice as often as it releases, so drags last over several frames.
      case 6: input.SetButton(MouseButton::Left, !OneIn(3)); break;
      // Aims at a piece so that presses often hit one, and keeps the pointer between 0 and 720 in
      // both directions.
      default: input.MovePointer(glm::clamp(table.player.ScreenPointOf(AnyPiece()), 0.0F, 720.0F));
    }
  }

  void ExpectWholeGroupsAndStillPlacedPieces() {
    for (const Piece* piece : table.grid.Pieces()) {
      const Piece& leader = *piece->group->front();
      ASSERT_EQ(piece->IsPlaced(), leader.IsPlaced());
      // Measures from the first member of the group, so one comparison for each piece covers the
      // shape of the whole group.
      ASSERT_THAT(piece->position, IsAt(table.Beside(leader, *piece))) << piece->name;
      if (!piece->IsPlaced()) continue;
      ASSERT_FALSE(piece->held || piece->reserved || piece->selected) << piece->name;
      // A placed piece may be off its exact place only while it is animated.
      ASSERT_TRUE(piece->animated || piece->position == table.grid.PiecePosition(piece->place))
          << piece->name;
    }
  }

  bool StaysStillForASecond() {
    const std::vector<ScenePiece> before = table.app.scene.pieces;
    table.RunFor(1);
    return table.app.scene.pieces == before;
  }

  RecordingTable table;
  ConsistantRandom random{1};
};

TEST_F(CrowdedTable, GroupsStayWholePlacedPiecesStayPutAndEverythingComesToRest) {
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE(round);
    table.Build({4, 3}, round);
    table.ShowBox(AnyPoint());
    for (int frame = 0; frame < 400; ++frame) {
      DoAnything();
      table.RunFrame();
      // A failed assertion in the helper only leaves the helper, so this is what stops the test.
      ASSERT_NO_FATAL_FAILURE(ExpectWholeGroupsAndStillPlacedPieces());
    }
    table.app.input.ReleaseAll();
    // Longer frames make the wait cheap: 20 seconds take 80 frames instead of 800. The usual
    // length is restored before the next round.
    table.frameSeconds = 0.25;
    table.RunFor(20);
    table.frameSeconds = 0.025;

    // The upkeep may just have given a stray piece a push.
    ASSERT_TRUE(StaysStillForASecond() || StaysStillForASecond() || StaysStillForASecond());
    ASSERT_TRUE(std::ranges::none_of(table.grid.Pieces(), &Piece::IsCarried));
  }
}

}  // namespace
}  // namespace piecemeal
