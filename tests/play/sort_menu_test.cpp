/*
 * Plays a two-player puzzle and works the host's sort menu, partly through pointer and button
 * input and partly by calling its handlers directly. Pieces are first laid out at known spots, so
 * a test can press on one or keep clear of it. Time then has to run before anything is checked,
 * because the menus fade and the pieces travel. Results are read from the menu, from the host's
 * table, from the guest's copy of a piece and from what the host has sent.
 */
#include "play/players.h"
#include "play/scene/qor_jigsaw.h"

namespace piecemeal {
namespace {

using testing::SizeIs;

struct SortMenuTest : TwoPlayers {
  /// The empty middle of the board.
  static constexpr glm::vec2 BARE{640, 360};

  // The length makes the difference between a click and a hold: with the left button 50 ms opens
  // nothing, while 1 s opens the menu. The frames after the release let the game take it in before
  // the caller looks.
  void Press(MouseButton _button, glm::vec2 _point, Duration _length = 50ms, bool _overUI = false) {
    host.app.input.MovePointer(_point, _overUI);
    host.app.input.SetButton(_button, true);
    RunFor(_length);
    host.app.input.SetButton(_button, false);
    RunFor(50ms);
  }

  /// A piece that lies alone, in view and clear of the middle.
  Piece& LayOut(int _column, int _row, glm::vec2 _position) {
    Piece& piece = host.At(_column, _row);
    host.Mouse().MoveTo(piece.name, _position);
    RunFor(1s);
    // The view is reset after the piece has been moved, so that screen points the caller works out
    // next belong to the view in which it will press.
    table.camera.Reset(1);
    RunFrame();
    return piece;
  }

  QorJigsaw& table = host.Table();
  SortMenu& menu = table.sortMenu;
};

TEST_F(SortMenuTest, OpensOnlyOnTheBareTableOfAPuzzleThatMayBeSorted) {
  // Worked out once for all rows, so it holds only while neither this piece nor the view moves
  // between the presses.
  const glm::vec2 onPiece = host.Mouse().ScreenPointOf(LayOut(2, 2, {1.5F, 0.2F}));
  const struct {
    const char* what;
    MouseButton button;
    glm::vec2 point;
    Duration length;
    bool allowSort;
    bool opens;
  } cases[] = {
      {"right click", MouseButton::Right, BARE, 50ms, true, true},
      {"hold", MouseButton::Left, BARE, 1s, true, true},
      {"click", MouseButton::Left, BARE, 50ms, true, false},
      {"right click on a piece", MouseButton::Right, onPiece, 50ms, true, false},
      {"hold on a piece", MouseButton::Left, onPiece, 1s, true, false},
      {"right click without sorting", MouseButton::Right, BARE, 50ms, false, false},
      {"hold without sorting", MouseButton::Left, BARE, 1s, false, false},
  };
  for (const auto& each : cases) {
    table.allowSort = each.allowSort;
    Press(each.button, each.point, each.length);
    EXPECT_EQ(menu.IsOpen(), each.opens) << each.what;
    EXPECT_EQ(table.marker.Position().has_value(), each.opens) << each.what;
    // A menu left open by one row would be mistaken for one opened by the next.
    menu.CloseSortRequest();
  }

  table.allowSort = true;
  table.board.CompletePuzzle();
  // The finished puzzle may cover the middle, so this press goes near the left edge, where no
  // piece can be the reason that the menu stays shut.
  Press(MouseButton::Right, {20, 360});
  EXPECT_FALSE(menu.IsOpen()) << "Nothing is left to sort";
}

TEST_F(SortMenuTest, ARightClickDoesNotMoveTheViewHoweverFarThePointerCame) {
  const SceneCamera before = table.camera.Eye();
  // From this corner the pointer jumps 610 to the right and 330 along the other axis with the
  // click, which would show at once if the right button dragged the view.
  host.app.input.MovePointer({30, 30});
  RunFrame();
  Press(MouseButton::Right, BARE);
  EXPECT_EQ(table.camera.Eye(), before);
}

TEST_F(SortMenuTest, ATapOnTheTableClosesTheMenuButNotATool) {
  Press(MouseButton::Right, BARE);
  Press(MouseButton::Left, BARE, 50ms, true);
  ASSERT_TRUE(menu.IsOpen()) << "That tap was on the menu";
  Press(MouseButton::Left, BARE);
  EXPECT_FALSE(menu.IsOpen());

  // The menu that was fading out must not take the new one with it.
  Press(MouseButton::Right, BARE);
  RunFor(2s);
  EXPECT_EQ(menu.SortPanel()->GetAlpha(), 1);

  // With a tool open, neither the left tap nor the right click on bare table may close it or bring
  // the sort panel back.
  menu.OpenMoveGroupRequest();
  Press(MouseButton::Left, BARE);
  Press(MouseButton::Right, BARE);
  RunFor(1s);
  EXPECT_TRUE(menu.MoveGroupPanel()->IsActive());
  EXPECT_FALSE(menu.SortPanel()->IsActive());
}

TEST_F(SortMenuTest, TheColourToolGathersThePiecesThatShowTheSampledColour) {
  const Piece& piece = LayOut(1, 1, {1.8F, 0.2F});
  Press(MouseButton::Right, BARE);
  menu.OpenSortByColorRequest();
  // This press samples instead of picking up: the swatch takes on a colour, and no piece becomes
  // active.
  Press(MouseButton::Left, host.Mouse().ScreenPointOf(piece));
  EXPECT_NE(menu.ColorSwatch(), QColor(Qt::white));
  EXPECT_EQ(table.GetActivePiece(), nullptr);

  menu.OnClick_SortByColor();
  RunFor(3s);
  // The piece was laid about 1.81 from the origin, so a distance below 0.9 shows that it has
  // travelled.
  EXPECT_LT(glm::length(glm::vec2(table.grid.Pivot(piece))), 0.9F);
  EXPECT_NEAR(Json::Parse(LastEvent(host, "COLOR")).value()["r"].Float(), menu.ColorSwatch().redF(),
              0.001);
  EXPECT_FALSE(table.colors.samplingColor);
}

TEST_F(SortMenuTest, APaintedSelectionArrivesAroundTheMarkerAsItLay) {
  const Piece& first = LayOut(1, 1, {0.95F, -0.15F});
  const Piece& second = LayOut(4, 3, {0.95F, 0.62F});
  // Taken before the move, because first and second are references to pieces whose positions are
  // about to change.
  const glm::vec2 apart = first.position - second.position;
  Press(MouseButton::Right, BARE);
  menu.OpenMoveGroupRequest();
  for (const Piece* piece : {&first, &second}) {
    Press(MouseButton::Left, host.Mouse().ScreenPointOf(*piece), 600ms);
  }
  ASSERT_EQ(table.selection.Count(), 2);

  menu.OnClick_MoveGroup();
  RunFor(3s);
  // A sum of pivots shorter than 0.1 puts their midpoint within 0.05 of the origin, so the pair is
  // centred there as a group.
  EXPECT_LT(glm::length(glm::vec2(table.grid.Pivot(first) + table.grid.Pivot(second))), 0.1F);
  EXPECT_LT(glm::distance(glm::vec2(first.position - second.position), apart), 0.01F);
  EXPECT_LT(glm::distance(glm::vec2(guest.At(1, 1).position), glm::vec2(first.position)), 0.05F);
  EXPECT_EQ(table.selection.Count(), 0);
}

TEST_F(SortMenuTest, ItsButtonsDoNothingOnceAnotherPlayersSortHasClosedIt) {
  Press(MouseButton::Right, BARE);
  guest.OpenSortMenu();
  // The guest's sort closes the host's menu, but its panel stays active while it fades, and in
  // that time its buttons can still be hit.
  guest.Table().sortMenu.OnClick_SortEdges();
  RunFrame();
  ASSERT_FALSE(menu.IsOpen());
  ASSERT_TRUE(menu.SortPanel()->IsActive()) << "It is still fading";

  const std::size_t sent = host.app.link.Sent().size();
  const int moves = table.score.GetPuzzleMoves();
  // The loop deduces a single type from this list, so a handler added here must have the same
  // signature as the others.
  for (const auto button : {&SortMenu::OnClick_SortEdges, &SortMenu::OnClick_SortByColor,
                            &SortMenu::OnClick_SortBySection, &SortMenu::OnClick_MoveGroup,
                            &SortMenu::OpenSortByColorRequest, &SortMenu::OpenMoveGroupRequest}) {
    (menu.*button)();
    EXPECT_FALSE(table.colors.samplingColor || table.selection.selectingPieces);
  }
  EXPECT_THAT(host.app.link.Sent(), SizeIs(sent));
  EXPECT_EQ(table.score.GetPuzzleMoves(), moves);
}

}  // namespace
}  // namespace piecemeal
