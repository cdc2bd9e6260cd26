/*
 * Builds puzzles of several sizes and checks what a build leaves behind: the names of the pieces,
 * their scattered spots and the state of the table. Many tests build twice on one table, because a
 * second build has to end what the first one started. TakeEvents empties the record of events, so
 * a test calls it to discard what came before and later finds only what is new.
 */
#include <bit>
#include <set>

#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;

// Rows and columns count from 1, so the loop runs up to and including the width.
std::string RowNames(const RecordingTable& _table, int _row) {
  std::string names;
  for (int column = 1; column <= _table.grid.Size().x; ++column)
    names += (column > 1 ? " " : "") + _table.At(column, _row).name;
  return names;
}

TEST(Build, NamesFollowTheShapeSetsAndNeverClash) {
  struct Case {
    const char* topLeft;
    glm::ivec2 size;
    int row;
    const char* names;
  };
  RecordingTable table;
  // The digits run through a set of five by five shapes, and the number after the dash tells
  // repeats apart. In the first row of a table 12 wide, column 6 is shape 11 again and becomes
  // 11T-2. Starting from 35, the second row begins with 45 and wraps to 41. A start that cannot be
  // read, such as 7x, counts as 11.
  for (const Case& expected : std::initializer_list<Case>{
           {"11",
            {12, 8},
            1,
            "11TL-1 12T-1 13T-1 14T-1 15T-1 11T-2 12T-2 13T-2 14T-2 15T-2 11T-3 12TR-3"},
           {"11",
            {12, 8},
            7,
            "21L-2 22C-3 23C-3 24C-3 25C-3 21C-4 22C-4 23C-4 24C-4 25C-4 21C-5 22R-5"},
           {"11", {5, 5}, 5, "51BL-1 52B-1 53B-1 54B-1 55BR-1"},
           {"35", {4, 3}, 2, "45L-1 41C-2 42C-2 43R-2"},
           {"7x", {2, 2}, 1, "11TL-1 12TR-1"},
       }) {
    // Must be set before the build, which hands out the names.
    table.topLeftPiece = expected.topLeft;
    table.Build(expected.size);
    EXPECT_EQ(RowNames(table, expected.row), expected.names);
  }
  // 80 by 25 makes 2000 pieces, so a set of 2000 names means that no two are alike.
  table.Build({80, 25});
  const std::vector<std::string> names = Names(table.grid.Pieces());
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), 2000);
}

TEST(Build, PiecesOfAnEarlierBuildAreReusedOrUnknown) {
  RecordingTable table;
  table.Build({6, 6});
  const Piece* corner = &table.At(1, 1);
  // Column 4, row 4 lies outside the 2 by 2 table built next, yet the reference must stay usable
  // after that build.
  Piece& leftOver = table.At(4, 4);

  table.Build({2, 2});
  table.sorter.MoveGroupByDelta({1, 0, 0}, {&leftOver});
  table.replay.DuplicateMoveSelected({&leftOver}, table.At(1, 1), {});
  table.RunFor(1);

  // Compares addresses: the piece at the same place is the same object after a smaller build.
  EXPECT_EQ(table.GetObjectByName("11TL-1"), corner);
  EXPECT_EQ(table.GetObjectByName(leftOver.name), nullptr);
  EXPECT_THAT(table.TakeEvents(), IsEmpty());
  EXPECT_EQ(table.app.scene.pieces.size(), 4);
}

TEST(Build, ASingleRowMakesAnEmptyTableThatIsNotSolved) {
  RecordingTable table;
  table.Build({4, 3});
  // The earlier build gives the single row something to clear away: its 12 pieces must be gone
  // from the scene.
  table.Build({5, 1});
  table.board.CompletePuzzle();
  table.RunFor(6);

  EXPECT_THAT(table.app.scene.pieces, IsEmpty());
  EXPECT_THAT(table.TakeEvents(), IsEmpty());
}

TEST_F(TableTest, ANewBuildEndsEverythingThatWasGoingOn) {
  // Shows how an untouched table of this size looks, for comparison at the end.
  RecordingTable fresh;
  fresh.Build({10, 8});
  table.Join({&table.At(1, 1), &table.At(2, 1)});
  ASSERT_TRUE(player.PickUp(table.At(1, 1).name));
  table.reservations.ReservePiece(table.At(3, 3), "Ann");
  table.board.PlacePieceAndConnected(table.At(4, 4));
  table.sorter.SortPiecesToPosition(table.grid.Pieces(), {});
  table.selection.SelectPieceAndConnected(table.At(5, 5), false);

  table.Build({10, 8});
  // Drops the events up to and including the build, so that anything found after the 11 seconds
  // must come from an action that outlived it.
  table.TakeEvents();
  table.RunFor(11);

  EXPECT_EQ(table.GetActivePiece(), nullptr);
  EXPECT_EQ(table.score.GetPuzzleMoves(), 0);
  EXPECT_EQ(scene.pieces, fresh.app.scene.pieces);
  EXPECT_THAT(scene.labels, IsEmpty());
  EXPECT_THAT(table.TakeEvents(), IsEmpty());
}

// Saved states leave out unmoved pieces, so these bits are part of their format. They were worked
// out independently.
TEST_F(TableTest, TheBoxOfTheLastPuzzleLiesOnTopOfTheNewScatter) {
  table.ShowBox({-1.6, 0, 0.125});
  table.RunFor(1);
  table.Build({40, 40});

  // The box must be raised off the table, and no piece may be as high as its lid, so the pieces
  // lie beneath the box and none on top.
  EXPECT_GT(table.grid.box.position.z, TABLE_LEVEL + 0.001);
  for (const Piece* piece : table.grid.Pieces())
    ASSERT_LT(piece->position.z, TABLE_LEVEL + SceneBox::SIZE.z * table.grid.boxScale);
}

TEST(Scatter, SpotsAreTheSameBitsInEveryBuild) {
  struct Case {
    int instanceID;
    glm::ivec2 place;
    std::array<std::uint32_t, 3> bits;
  };
  RecordingTable table;
  for (const Case& expected : std::initializer_list<Case>{
           {1, {1, 1}, {0x3f5b9ac2, 0x40127017, 0x438650bd}},
           {1, {4, 3}, {0xc017e4c1, 0xbf536b36, 0x43595c76}},
           {77, {2, 3}, {0x3fa5a384, 0xbfa2c385, 0x437dd159}},
           {3125886, {3, 2}, {0x402c94e7, 0xbf2db085, 0x42162156}},
       }) {
    table.Build({4, 3}, expected.instanceID);
    const Scatter::Spot spot = table.scatter.DetermineScatterPosition(table.grid, expected.place);
    // Compares bit patterns instead of using a tolerance, so even a change in the last rounding
    // step fails.
    EXPECT_EQ((std::bit_cast<std::array<std::uint32_t, 3>>(
                  std::array{spot.position.x, spot.position.y, spot.rotation})),
              expected.bits);
  }
}

TEST(Scatter, PiecesRingTheBoardAndStayOnTheirSpots) {
  RecordingTable table;
  table.Build({67, 30});
  const std::vector<ScenePiece> scattered = table.app.scene.pieces;
  table.RunFor(6);

  EXPECT_EQ(table.app.scene.pieces, scattered);
  std::map<std::pair<bool, bool>, int> perQuadrant;
  for (const Piece* piece : table.grid.Pieces()) {
    // Measures in board sizes from the middle, where the board ends at 0.5. A piece at (0.7, 0.1)
    // is in the ring, while one at (0.3, 0.2) would lie on the board.
    const glm::vec2 boards = glm::vec2(table.grid.Centre(*piece)) / table.grid.BoardSize();
    ASSERT_THAT(std::max(std::abs(boards.x), std::abs(boards.y)),
                testing::AllOf(testing::Gt(0.5), testing::Lt(1.5)));
    ++perQuadrant[{boards.x > 0, boards.y > 0}];
  }
  // 67 by 30 makes 2010 pieces, or about 500 for a quarter of the table.
  for (const auto& [quadrant, count] : perQuadrant) EXPECT_NEAR(count, 500, 100);
}

TEST(Scatter, WithoutRotationEveryPieceIsUpright) {
  RecordingTable table;
  // Comes before the build because the build scatters the pieces and sets their angles.
  table.grid.rotatePieces = false;
  table.Build({4, 3});
  EXPECT_THAT(table.app.scene.pieces, testing::Each(testing::Field(&ScenePiece::angle, 0)));
}

}  // namespace
}  // namespace piecemeal
