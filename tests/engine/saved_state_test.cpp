/*
 * Checks the text that a table is saved as and what reading such a text does to a table.
 * StateToJSON writes the size and only those pieces that differ from the default, and JSONToState
 * applies the text to a table that must already have been built in the same size. Coordinates in
 * the text are half of those on the table. The last test compares the table's figures with those
 * that CountSavedTable draws from the same text.
 */
#include "base/saved_table.h"
#include "engine/groups.h"
#include "support/log_capture.h"
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SavedStateTest : public testing::Test {
 protected:
  // The second build replaces the first, so each test runs on 4 by 2 pieces with a 3 by 3 puzzle
  // behind it. Anything left over from that puzzle, such as a name, would show.
  SavedStateTest() {
    table.Build({3, 3});
    table.Build({4, 2});
  }

  // Takes the members that follow the size, without the outer braces. The height "2.7" has to pass
  // as 2, and as a string.
  bool Restore(const std::string& _members) {
    return table.JSONToState(R"({"width":4,"height":"2.7",)" + _members + "}");
  }

  RecordingTable table;
};

TEST_F(SavedStateTest, ListsOnlyWhatDiffersFromTheScatter) {
  EXPECT_EQ(table.StateToJSON(), R"({"width":4,"height":2,"scatterType":0,"defaultPlaced":false})");

  table.ShowBox({0.8, 0.77, 0.125});
  table.board.PlacePiece(table.At(4, 1));
  // The x of 0.00003 is halved and written as 1.5E-05. The piece at column 2, row 1 is named
  // 12T-1, with the row first.
  table.At(2, 1).position = {0.00003, 1, 0.046};
  table.At(2, 1).angle = 0;
  // The group is listed once, under its first member in the order of the pieces, while the others
  // have entries with only their own pose. Untouched pieces such as 11TL-1 are left out.
  table.Join({&table.At(2, 1), &table.At(2, 2), &table.At(1, 2)});

  EXPECT_EQ(table.StateToJSON(),
            R"({"width":4,"height":2,"scatterType":0,"defaultPlaced":false,)"
            R"("box":{"x":"0.4","y":"0.385","z":"0.0625","rot":"0"},"pieces":[)"
            R"({"name":"12T-1","x":"1.5E-05","y":"0.5","z":"0.023","rot":"0",)"
            R"("connected":["22B-1","21BL-1"]},)"
            R"({"name":"14TR-1","x":"-0.25125","y":"0.24875","z":"0.024","rot":"0","p":true},)"
            R"({"name":"21BL-1","x":"0.250015","y":"0.25","z":"0.023","rot":"0"},)"
            R"({"name":"22B-1","x":"1.5E-05","y":"0.25","z":"0.023","rot":"0"}]})");
}

TEST(SavedState, ATableWithoutPiecesHasNoneToPlace) {
  // With no pieces it would be true of all of them that they are placed, yet defaultPlaced has to
  // be false.
  const RecordingTable empty;
  EXPECT_EQ(empty.StateToJSON(), R"({"width":0,"height":0,"scatterType":0,"defaultPlaced":false})");
}

TEST_F(SavedStateTest, APieceTurnedOnItsSpotIsListed) {
  RotatePiece(table.grid, table.At(1, 1), 6);
  EXPECT_THAT(table.StateToJSON(), testing::HasSubstr("11TL-1"));
}

TEST_F(SavedStateTest, ASolvedTableListsNothingAndIsRestoredWithoutCelebrating) {
  table.board.CompletePuzzle();
  const std::string solved = table.StateToJSON();
  EXPECT_EQ(solved, R"({"width":4,"height":2,"scatterType":0,"defaultPlaced":true})");
  table.Build({4, 2});
  // Clears the events of solving and building, so that the check at the end sees only those of the
  // restored table.
  table.TakeEvents();

  EXPECT_TRUE(table.JSONToState(solved));
  table.board.CheckIfPuzzleSolved();
  table.RunFor(1);

  EXPECT_TRUE(table.board.IsSolved());
  EXPECT_THAT(table.TakeEvents(), IsEmpty());
}

TEST_F(SavedStateTest, TextsThatDoNotFitAreRefusedAndChangeNothing) {
  const std::vector<ScenePiece> before = table.app.scene.pieces;
  // The last text is well formed and has the right number of pieces, but its width and height are
  // swapped.
  for (const char* text :
       {"", "[1]", R"({"width":4)", R"({"width":2,"height":4,"defaultPlaced":true})"}) {
    EXPECT_FALSE(table.JSONToState(text)) << text;
  }
  EXPECT_EQ(table.app.scene.pieces, before);
}

TEST_F(SavedStateTest, ReadingStopsAtANameThatIsNotOfThisBuild) {
  EXPECT_FALSE(Restore(
      R"("pieces":[{"name":"11TL-1","placed":true},{"name":"22C-1"},{"name":"12T-1","p":true}])"));
  // 11TL-1 stays placed although the call failed, and 12T-1 after the unknown name is not reached.
  // So a failure inside the list keeps what was read before it, unlike a text refused as a whole.
  EXPECT_EQ(table.grid.PiecesPlaced(), 1);
  // The box is on the table but is not a piece, so its name cannot be connected to.
  EXPECT_FALSE(Restore(R"("pieces":[{"name":"12T-1","connected":["box"]}])"));
}

TEST_F(SavedStateTest, PositionsAreBroughtOntoTheTable) {
  const LogCapture log;
  table.ShowBox({});
  EXPECT_TRUE(
      Restore(R"("box":{"x":"-9","y":1,"z":"NaN","rot":"-90"},"pieces":[)"
              R"({"name":"11TL-1","x":"NaN","y":"1e30","z":"-1","rot":"Infinity","p":false}])"));

  // The x of -9 doubles to -18 and is brought to the edge at -8, while the y of 1 simply doubles
  // to 2.
  EXPECT_THAT(table.grid.box.position, IsAt({-8, 2}));
  EXPECT_EQ(table.grid.box.angle, 270);
  // NaN becomes 0, and 1e30 is cut to 8, the edge of the table. IsAt ignores the height, so that
  // is checked separately.
  EXPECT_THAT(table.At(1, 1).position, IsAt({0, 8}));
  EXPECT_NEAR(table.At(1, 1).position.z, TABLE_LEVEL, 1e-6);
  EXPECT_EQ(table.At(1, 1).angle, 0);
  EXPECT_EQ(table.camera.ViewLimits().max.y, 8);
  EXPECT_TRUE(log.Contains("into bounds."));
}

TEST_F(SavedStateTest, MuddledGroupsComeOutWhole) {
  EXPECT_TRUE(Restore(
      R"("pieces":[{"name":"11TL-1","connected":["11TL-1","12T-1","12T-1"]},)"
      R"({"name":"13T-1","connected":["12T-1"]},{"name":"21BL-1","p":true,"connected":["22B-1"]}])"));

  // The piece's own name and the repeated 12T-1 add nothing. 13T-1 names only 12T-1 but gets its
  // whole group, and stands first because it did the joining.
  EXPECT_THAT(Names(*table.At(1, 1).group), ElementsAre("13T-1", "11TL-1", "12T-1"));
  EXPECT_THAT(table.At(2, 1).position, IsAt(table.Beside(table.At(1, 1), table.At(2, 1))));
  // 22B-1 has no entry of its own and is placed because it is connected to 21BL-1, which is.
  EXPECT_TRUE(table.At(2, 2).IsPlaced());
}

/// The server counts the placed pieces and connections of every table that it is sent, and has to
/// come to the table's own figures, both for what it reads and for what it writes.
TEST_F(SavedStateTest, TheServerCountsATextAsTheTableDoes) {
  // The text must be valid JSON, for the parsed result is used unchecked. A refusal by the counter
  // gives -1 twice, which no table can match.
  const auto counted = [](const std::string& _text) {
    const std::optional<SavedTableFigures> figures = CountSavedTable(*Json::Parse(_text), 4, 2);
    return figures ? std::pair(figures->piecesPlaced, figures->connections) : std::pair(-1, -1);
  };
  for (const std::string members : {
           R"("defaultPlaced":false)",
           R"("pieces":[{"name":"11TL-1","placed":true},{"name":"12T-1","p":"true"}])",
           R"("pieces":[{"name":"12T-1","connected":["22B-1","21BL-1"]},{"name":"22B-1","p":1}])",
           R"("pieces":[{"name":"11TL-1","connected":["11TL-1","12T-1","12T-1"]},)"
           R"({"name":"13T-1","connected":["12T-1"]},{"name":"24BR-1","p":false}])",
           R"("defaultPlaced":true,"pieces":[{"name":"13T-1"},)"
           R"({"name":"14TR-1","connected":["24BR-1"]}])",
           R"("defaultPlaced":"TRUE","pieces":[{"name":"23B-1","p":false}])",
       }) {
    // A fresh table for each text keeps the pieces placed by one from being counted in the next.
    table.Build({4, 2});
    ASSERT_TRUE(Restore(members)) << members;
    const std::pair figures(table.grid.PiecesPlaced(), CountConnections(table.grid));
    // The head has to be the same as in Restore, or the two sides would be counting different
    // texts.
    EXPECT_EQ(counted(R"({"width":4,"height":"2.7",)" + members + "}"), figures) << members;
    EXPECT_EQ(counted(table.StateToJSON()), figures) << members;
  }
}

}  // namespace
}  // namespace piecemeal
