/*
 * Sends finger touches to a window showing the host's app and checks what becomes of them. On the
 * table they have to drag, pinch and hold, and on the other pages tap, type and scroll. Table and
 * window count their heights from opposite edges, so points are converted whenever they pass
 * between the two.
 */
#include <QQuickItem>
#include <QQuickWindow>

#include "play/players.h"
#include "play/scene/qor_jigsaw.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

/// The host has nothing but a touch screen.
struct TouchTest : TwoPlayers {
  // Runs while the window still exists, since members are destroyed after TearDown, and makes a
  // test fail on any warning too.
  void TearDown() override { EXPECT_THAT(window.Warnings(), testing::IsEmpty()); }

  // The table counts from the bottom, the window from the top.
  static QPoint InWindow(glm::ivec2 _point) { return {_point.x, SIZE.height() - _point.y}; }
  // Flipping is its own inverse: with a height of 844, window y 100 is table y 744 and the other
  // way round.
  static glm::vec2 OnTable(QPoint _point) { return {_point.x(), SIZE.height() - _point.y()}; }

  static constexpr QSize SIZE{390, 844};
  QorJigsaw& table = host.Table();
  TestWindow window{*this, host.app, SIZE};
};

TEST_F(TouchTest, FingersDragAPieceZoomAndCallTheSortMenu) {
  Piece& piece = host.At(2, 2);
  host.Mouse().MoveTo(piece.name, {0, 0});
  RunFor(1s);
  const QPoint from = InWindow(host.Mouse().ScreenPointOf(piece));
  const QPoint to = from + QPoint(0, -120);
  window.Touch({{from, to}});
  EXPECT_LT((InWindow(host.Mouse().ScreenPointOf(piece)) - to).manhattanLength(), 20);
  EXPECT_EQ(table.GetActivePiece(), nullptr);

  const QPoint apart(20, 0);
  // The pinch must start on bare table, which holds here because the piece has just been dragged
  // away.
  ASSERT_EQ(table.hand.GetPieceAtPosition(OnTable(from)), nullptr);
  const float distance = table.camera.ZoomDistance();
  // The fingers go from 40 to 80 pixels apart, and doubling the gap halves the distance.
  window.Touch({{from - apart, from - 2 * apart}, {from + apart, from + 2 * apart}});
  EXPECT_NEAR(table.camera.ZoomDistance(), distance / 2, 0.05);

  const int moves = table.score.GetPuzzleMoves();
  window.Touch({{from}}, 2s);
  window.Tap("Edge pieces");
  EXPECT_EQ(table.score.GetPuzzleMoves(), moves + 1);
}

TEST_F(TouchTest, FingersWorkTheChatAndScrollAPageWithoutPressingAnything) {
  window.Tap("Chat");
  window.Tap("Write a message");
  window.Type("Hello");
  window.Tap("Send");
  EXPECT_TRUE(window.Shows("Ann: Hello"));

  window.Tap("Leave the puzzle");
  window.Resize(TestWindow::NARROW);
  const QQuickItem* button = window.Find("Start a puzzle");
  ASSERT_NE(button, nullptr);
  // Computed afresh at each call, so it follows the button as the page scrolls.
  const auto middle = [&] { return button->mapToScene(button->boundingRect().center()).toPoint(); };
  const QPoint start = middle();
  window.Touch({{start, start - QPoint(0, 150)}});
  EXPECT_LT(middle().y(), start.y() - 50);
  EXPECT_EQ(host.app.CurrentPage(), PageId::Home);
}

}  // namespace
}  // namespace piecemeal
