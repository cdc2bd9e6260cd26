/*
 * Drives the selection, the colour sampler, the sorter and the marker of a headless table and
 * checks the lists, scene and events that come out. The selection tests act as a player does: they
 * move the pointer, press keys or buttons and then run frames, in which the input is handled. The
 * sort tests call the sorter directly, and the pieces travel to their seats while time runs. Table
 * x grows towards the left of the screen, so the piece with the greatest x is the leftmost.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Three pieces in a row across the screen, the right one joined to a piece below it.
class SelectionTest : public TableTest {
 protected:
  SelectionTest() {
    // Joined before right is put down, so that Put carries the lower piece along.
    table.Join({&right, &table.At(5, 6)});
    table.Put(left, {1, 0});
    table.Put(middle, {0, 0});
    table.Put(right, {-1, 0});
  }

  std::vector<std::string> SelectedAfterMoveTo(glm::vec2 _point) {
    input.MovePointer(_point);
    table.RunFor(0.05);
    return Names(table.selection.GetSelectedPiecesList());
  }

  std::vector<std::string> SelectedAfterPressAt(glm::vec2 _point) {
    // The pointer is moved before the button goes down, so that the press belongs to this point
    // and not to the previous one.
    input.MovePointer(_point);
    input.SetButton(MouseButton::Left, true);
    return SelectedAfterMoveTo(_point);
  }

  void Release() {
    input.SetButton(MouseButton::Left, false);
    // One frame has to run for the release to be noticed, or a following press would look like the
    // same one.
    table.RunFrame();
  }

  Piece& left = table.At(1, 1);
  Piece& middle = table.At(3, 3);
  Piece& right = table.At(5, 5);
};

TEST_F(SelectionTest, ABoxSelectsGroupsWhileAnyMemberIsInsideAndCanCrossItsStart) {
  input.SetKey(Key::LeftShift, true);
  EXPECT_THAT(SelectedAfterPressAt({560, 400}), IsEmpty());
  // The list names both members of right's group, as the group is selected whole. Drawing the
  // pointer back to x 900 later drops both together.
  EXPECT_THAT(SelectedAfterMoveTo({1100, 230}), ElementsAre("33C-1", "55C-1", "15C-1"));
  EXPECT_THAT(SelectedAfterMoveTo({1100, 300}), ElementsAre("33C-1", "55C-1", "15C-1"));
  EXPECT_THAT(SelectedAfterMoveTo({900, 300}), ElementsAre("33C-1"));
  EXPECT_THAT(SelectedAfterMoveTo({300, 300}), ElementsAre("11TL-1"));
  // The pointer has crossed to the left of the start, so the corners are sorted: the start (560,
  // 400) is now the upper one. That corner lies one pixel past the end, hence 561 and 401.
  EXPECT_EQ(scene.selectionBox, (SceneRectangle{{300, 300}, {561, 401}}));

  Release();
  EXPECT_THAT(table.TakeEvents(), ElementsAre("selected", "tap"));
  EXPECT_EQ(scene.selectionBox, std::nullopt);
  // Shift is still down here, so it is the finished box that ends the mode and not the key.
  EXPECT_FALSE(table.app.selectModeOn);
  EXPECT_TRUE(scene.pieces.front().selected);

  input.SetKey(Key::LeftShift, false);
  // With the mode off, a press away from the three pieces clears the selection.
  SelectedAfterPressAt({640, 600});
  Release();
  EXPECT_EQ(table.selection.Count(), 0);
}

TEST_F(SelectionTest, TheSelectModeLastsUntilTheLastModifierKeyIsUpOnAnyPage) {
  table.app.puzzlePageShown = false;
  // Each row holds a key, whether it goes down, and the mode expected after the frame. In the
  // third row Control is released while Shift still holds the mode.
  for (const auto& [key, down, on] :
       std::initializer_list<std::tuple<Key, bool, bool>>{{Key::LeftControl, true, true},
                                                          {Key::RightShift, true, true},
                                                          {Key::LeftControl, false, true},
                                                          {Key::RightShift, false, false}}) {
    input.SetKey(key, down);
    table.RunFrame();
    EXPECT_EQ(table.app.selectModeOn, on);
  }
}

TEST_F(SelectionTest, AClickOnTheSelectButtonBetweenTwoFramesLeavesTheModeOn) {
  input.MovePointer({1200, 700}, true);
  input.SetButton(MouseButton::Left, true);
  input.MovePointer({1201, 700}, true);
  input.SetButton(MouseButton::Left, false);
  // Press and release have both come in before any frame has run, and only then is the mode
  // switched on. Were that click taken for a finished box, the next frame would switch the mode
  // off again.
  table.app.selectModeOn = true;
  table.RunFor(0.2);

  SelectedAfterPressAt({560, 400});
  EXPECT_THAT(SelectedAfterMoveTo({900, 300}), ElementsAre("33C-1"));
}

TEST_F(SelectionTest, AStrokeOfTheBrushKeepsTheSenseOfItsFirstPiece) {
  table.selection.selectingPieces = true;
  // These two lie on either side of left, at 0.21 and 0.23 from it. The brush reaches the first,
  // 12T-1, but not the second.
  table.Put(table.At(2, 1), {1, 0.21});
  table.Put(table.At(3, 1), {1, -0.23});
  table.reservations.ReservePiece(middle, "Ann");

  EXPECT_THAT(SelectedAfterPressAt(player.ScreenPointOf(left)), ElementsAre("11TL-1", "12T-1"));
  EXPECT_THAT(SelectedAfterMoveTo(player.ScreenPointOf(middle)), ElementsAre("11TL-1", "12T-1"));
  // The button stays down without moving for 0.6 s. The empty handEvents at the end show that this
  // picks nothing up.
  table.RunFor(0.6);
  Release();

  // This stroke begins on a selected piece, so it deselects. It therefore leaves right unselected
  // when it passes over it.
  EXPECT_THAT(SelectedAfterPressAt(player.ScreenPointOf(left)), IsEmpty());
  EXPECT_THAT(SelectedAfterMoveTo(player.ScreenPointOf(right)), IsEmpty());
  EXPECT_THAT(table.handEvents, IsEmpty());
}

/// Ten by eight cells of ten pixels: red with a hue just below 1, but for a blue and a green half
/// in the cell (3, 2).
QImage PaintedPicture() {
  QImage picture(100, 80, QImage::Format_RGB32);
  // The hue is 1 - (10 / 255) / 6, about 0.993.
  picture.fill(QColor(255, 0, 10));
  for (int y = 10; y < 20; ++y) {
    for (int x = 20; x < 30; ++x) picture.setPixelColor(x, y, x < 25 ? Qt::blue : Qt::green);
  }
  return picture;
}

TEST_F(SelectionTest, APressSamplesTheColourPrintedUnderItOnATurnedPiece) {
  table.BuildSpreadOut({10, 8}, PaintedPicture());
  table.Put(table.At(3, 2), {0, 0}, 90);
  // Set once for both presses: the mode outlasts the first sample.
  table.colors.samplingColor = true;

  // Turned clockwise, the left half of the cell is at the top.
  for (const float up : {6.0F, -6.0F}) {
    SelectedAfterPressAt(player.ScreenPointOf(table.At(3, 2)) + glm::vec2(0, up));
    Release();
  }
  EXPECT_THAT(table.TakeEvents(), ElementsAre("colour #0000ff", "tap", "colour #00ff00", "tap"));
  EXPECT_THAT(table.handEvents, IsEmpty());
}

class SortTest : public TableTest {
 protected:
  static constexpr glm::vec3 CENTRE{-3, 2, PLACED_LEVEL};
  // One and a half times the piece width of 0.2. The checks measure seats and radii in this unit.
  static constexpr float SPACING = 0.3F;

  /// Runs a sort at a fresh marker and lets it finish. Returns the pieces that were put down.
  std::vector<std::string> Sorted(const std::function<void()>& _sort) {
    table.marker.DisplayMarker(CENTRE);
    _sort();
    table.RunFor(7);
    std::vector<std::string> names = table.TakeEvents();
    // Cuts "dropped 22C-1" to "22C-1". In an event without a space find returns npos, and adding 1
    // wraps to 0, so nothing is cut. Events recorded before the sort are not filtered out.
    for (std::string& name : names) name.erase(0, name.find(' ') + 1);
    return names;
  }

  Sorter& sorter = table.sorter;
};

TEST_F(SortTest, PiecesFillRingsFromTheLeftmostOutwards) {
  const PieceList pieces(table.grid.Pieces().begin(), table.grid.Pieces().begin() + 20);
  EXPECT_FLOAT_EQ(sorter.SortPiecesToPosition({}, CENTRE), SPACING);
  // The result is the radius one ring beyond the outermost used: ring 3 gives 4 spacings, and an
  // empty list gives 1.
  EXPECT_FLOAT_EQ(sorter.SortPiecesToPosition(pieces, CENTRE), 4 * SPACING);
  table.RunFor(4);

  std::map<long, int> perRing;
  for (const Piece* piece : pieces)
    ++perRing[std::lround(glm::distance(table.grid.Pivot(*piece), CENTRE) / SPACING)];
  // Ring n has 6n seats after the single one in the middle: 1 + 6 + 12 leaves one of the 20 pieces
  // for ring 3.
  EXPECT_EQ(perRing, (std::map<long, int>{{0, 1}, {1, 6}, {2, 12}, {3, 1}}));
  // Column 10 has the greatest x, 4.7, and is seated first. Of the two pieces there, the one in
  // row 1 goes before the one in row 2, so (1, 2) comes last.
  EXPECT_THAT(table.grid.Pivot(table.At(10, 1)), IsAt(CENTRE));
  EXPECT_THAT(table.grid.Pivot(table.At(1, 2)), IsAt({CENTRE.x, CENTRE.y + 3 * SPACING}));
  // The sort of the empty list counts as a move too.
  EXPECT_EQ(table.score.GetPuzzleMoves(), 2);
}

TEST_F(SortTest, TheLastDigitsOfLevelPiecesDoNotDecideTheirOrder) {
  const PieceList pieces{&table.At(1, 1), &table.At(5, 5)};
  // With +1e-6 the second piece is further left by a hair. The x values must still count as equal,
  // so that the greater y of the first piece decides.
  for (const float noise : {1e-6F, -1e-6F}) {
    table.Put(*pieces[0], {0.5F, 0});
    table.Put(*pieces[1], {0.5F + noise, -0.5F});
    sorter.SortPiecesToPosition(pieces, CENTRE);
    table.RunFor(2);
    EXPECT_THAT(table.grid.Pivot(*pieces[0]), IsAt(CENTRE));
  }
}

TEST_F(SortTest, APieceThatIsMovedWhileItWaitsStillFindsItsSeatUnlessItWasJoined) {
  Piece& moved = table.At(3, 1);
  Piece& joined = table.At(1, 1);
  sorter.SortPiecesToPosition({&table.At(5, 1), &moved, &joined}, CENTRE);
  table.Join({&table.At(1, 2), &joined});
  // Taken after Join, which has already moved this piece beside its new neighbour.
  const glm::vec3 joinedAt = joined.position;
  moved.position.y += 1;
  moved.angle = 90;
  table.RunFor(4);

  EXPECT_THAT(table.grid.Pivot(moved), IsAt({CENTRE.x, CENTRE.y + SPACING}));
  EXPECT_EQ(moved.angle, 90);
  EXPECT_THAT(joined.position, IsAt(joinedAt));
}

TEST_F(SortTest, TheEdgeSortTakesOnlyLooseEdgePiecesAndNeedsAMarker) {
  table.Join({&table.At(2, 1), &table.At(3, 1)});
  table.board.PlacePiece(table.At(4, 1));
  table.reservations.ReservePiece(table.At(5, 1), "Ann");
  sorter.SortEdgesToMarker(std::nullopt);
  EXPECT_EQ(table.score.GetPuzzleMoves(), 0);

  // Only the first and last qualify. In between are a joined, a placed, a reserved and an inner
  // piece.
  const PieceList choice{&table.At(1, 1), &table.At(2, 1), &table.At(4, 1),
                         &table.At(5, 1), &table.At(2, 2), &table.At(10, 4)};
  EXPECT_THAT(Sorted([&] { sorter.SortEdgesToMarker(choice); }),
              UnorderedElementsAre("11TL-1", "45R-2"));
}

TEST_F(SortTest, TheColourSortComparesHuesWithoutWrappingRound) {
  table.BuildSpreadOut({10, 8}, PaintedPicture());
  const auto sortedBy = [&](glm::vec3 _color) {
    return Sorted([&] { sorter.SortColorToMarker(std::nullopt, _color); });
  };
  EXPECT_THAT(sortedBy({0.1, 0.9, 0.1}), ElementsAre("23C-1"));
  // Has the same hue as the colour before, 1/3, yet must find nothing.
  EXPECT_THAT(sortedBy({0, 0.7, 0}), IsEmpty());
  // This hue is about 0.007 and that of the red pieces about 0.993. They are close on the colour
  // circle but 0.99 apart as plain numbers, so no piece matches.
  EXPECT_THAT(sortedBy({1, 0.04, 0}), IsEmpty());
  EXPECT_THAT(sortedBy({NAN, 0, 0}), IsEmpty());
}

TEST_F(SortTest, TheSectionSortMakesNineHeaps) {
  const PieceList choice{&table.At(4, 4), &table.At(3, 3), &table.At(1, 8), &table.At(7, 6)};
  EXPECT_EQ(Sorted([&] { sorter.SortSectionsToMarker(choice); }).size(), 4);

  // This comes to 1.8, the distance of the outer heaps from the middle one. A heap on a diagonal
  // is 1.8 / sqrt(2), about 1.27, away along both axes.
  const float radius = 2 * SPACING + 1.2F;
  EXPECT_THAT(table.grid.Pivot(*choice[0]), IsAt(CENTRE));
  EXPECT_THAT(table.grid.Pivot(*choice[1]) - CENTRE, IsAt({0, radius}));
  EXPECT_THAT(table.grid.Pivot(*choice[2]) - CENTRE, IsAt({-radius, 0}));
  EXPECT_THAT(table.grid.Pivot(*choice[3]) - CENTRE, IsAt(glm::vec2(radius / std::sqrt(2.0F))));
  // Four pieces went to four heaps, but the five empty sections are counted as moves as well.
  EXPECT_EQ(table.score.GetPuzzleMoves(), 9);
}

TEST_F(SortTest, AGroupMoveMovesEachGroupOnceAndNoPlacedPiece) {
  const PieceList pieces{&table.At(1, 1), &table.At(2, 1), &table.At(4, 4), &table.At(6, 6)};
  table.Join({pieces[0], pieces[1]});
  const glm::vec2 start = pieces[1]->position;

  // The first two pieces are one group and are both listed, yet the group must move by 1 and not
  // by 2.
  sorter.MoveGroupByDelta({0, 1, 0.01}, pieces);
  table.board.PlacePiece(*pieces[2]);
  // One piece is placed before any frame of the move and the other 0.2 s into it. Both have to
  // stay on the board.
  table.RunFor(0.2);
  table.board.PlacePiece(*pieces[3]);
  table.RunFor(1);

  EXPECT_THAT(pieces[1]->position, IsAt(start + glm::vec2(0, 1)));
  EXPECT_EQ(pieces[2]->position, table.grid.PiecePosition({4, 4}));
  EXPECT_EQ(pieces[3]->position, table.grid.PiecePosition({6, 6}));
}

TEST_F(SortTest, CloseUpTheMarkerStaysSmallAndOverItsSpot) {
  table.camera.ZoomTo(0.2F);
  const glm::vec2 pointer(100, 600);
  table.marker.DisplayMarker(table.camera.GetWorldPoint(pointer));
  table.RunFor(0.5);

  ASSERT_EQ(scene.markers.size(), 1);
  // Both points are on the screen, so the tolerance is 50 pixels.
  EXPECT_THAT(scene.camera.WorldToScreenPoint(scene.markers[0].position), IsAt(pointer, 50));
  EXPECT_LT(scene.markers[0].size, 0.01);
}

TEST_F(SortTest, ANewMarkerFadesInWhileTheOldOneFadesOut) {
  table.marker.DisplayMarker({1, 0, 0});
  table.RunFor(1);
  table.marker.DisplayMarker({2, 0, 0});
  EXPECT_EQ(table.marker.Position(), glm::vec3(2, 0, 0.04));
  table.RunFor(0.125);
  ASSERT_EQ(scene.markers.size(), 2);
  // The fade takes 0.5 s and is eased: a quarter of the way, 3 * 0.25^2 - 2 * 0.25^3 is 0.15625.
  // The old marker comes first in the list.
  EXPECT_NEAR(scene.markers[0].alpha, 1 - 0.15625, 1e-3);
  EXPECT_NEAR(scene.markers[1].alpha, 0.15625, 1e-3);

  table.RunFor(0.375);
  EXPECT_THAT(scene.markers.back().position, IsAt({2, 0.03}));
  table.marker.HideMarker();
  // The position is gone at once, while the picture of the marker still needs its time to fade.
  EXPECT_EQ(table.marker.Position(), std::nullopt);
  table.RunFor(0.6);
  EXPECT_THAT(scene.markers, IsEmpty());
}

}  // namespace
}  // namespace piecemeal
