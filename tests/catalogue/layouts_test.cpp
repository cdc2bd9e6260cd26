/*
 * Draws seven catalogue pages in a test window, with empty and with filled lists, and works the
 * start and home pages by click and key. The tests put data straight into the shell's state, have
 * the pages rebuilt with the populateUI signal, and then look at the window for texts, focus and
 * screenshots. The fixture owns that window, and a test also fails if the window has gathered
 * warnings by its end.
 */
#include <QQuickItem>

#include "catalogue/catalogue_fixture.h"
#include "shell/navigator.h"
#include "shell/state/account.h"
#include "shell/state/invitation_inbox.h"
#include "shell/state/service_info.h"
#include "support/log_capture.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct CatalogueLayouts : CatalogueTest {
  // GoogleTest calls this even after a failed ASSERT has ended a test early, so warnings are
  // reported then too.
  void TearDown() override { EXPECT_THAT(window.Warnings(), IsEmpty()); }

  void Tour(const QString& _state) {
    const std::pair<PageId, const char*> stops[] = {{PageId::Home, "home"},
                                                    {PageId::Library, "library"},
                                                    {PageId::MyPuzzles, "my-puzzles"},
                                                    {PageId::Start, "start"},
                                                    {PageId::OpenPuzzles, "open"},
                                                    {PageId::HappyHour, "happy-hour"},
                                                    {PageId::CustomPuzzles, "custom"}};
    for (const auto& [page, name] : stops) {
      app.GoTo(page);
      for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
        window.Resize(size);
        EXPECT_TRUE(window.Shows("Menu")) << name;
        window.Screenshot(name + _state);
      }
    }
  }

  // The base part of the fixture, with the app in it, is built before this member and destroyed
  // after it, so the window can refer to the app throughout.
  TestWindow window{*this, app};
};

TEST_F(CatalogueLayouts, EveryPageDrawsEmptyAndFullInBothShapesOfWindow) {
  // Copied by value, because Clear empties the registry and the full tour records the same puzzle
  // again.
  const PuzzleInfo harbour = *shell.registry.GetPuzzleInfo(puzzle);
  shell.registry.Clear();
  emit shell.news.populateUI();
  Tour("-empty");

  const PuzzleRef info = shell.registry.RecordPuzzleInfo(harbour);
  info->short_description = "Boats at first light.";
  info->description = "The fleet comes in with the tide, and the gulls come in with the fleet.";
  KnowPuzzle(900, app.UserID()).title =
      "<b>A title</b> that goes on for much longer than any box is wide";
  // Seven instances are one more than the My Puzzles page lists at first, and 14 to 98 pieces
  // placed give the rows different progress.
  for (int id = 1; id <= 7; ++id) KnowInstance(id).num_pieces_placed = 14 * id;
  shell.invitations.Add(shell.registry.GetInstanceInfo(1));
  shell.account.admin = shell.account.workshop_host = true;
  shell.service.happyHourTime = QDateTime::fromSecsSinceEpoch(SimulatedClock::START + 4000);
  app.http.Answer("get_open_puzzles", fmt::format(R"({{"success":"true","open_puzzles":[{{"id":1,)"
                                                  R"("puzzle_id":{},"width":8,"height":5}}]}})",
                                                  puzzle));
  RunFor(30s, SLOW_FRAME);
  emit shell.news.populateUI();
  // The capture begins before the start page gets its puzzle, or the thumbnail's line could be
  // missed. Tour reaches that page with GoTo, which names no puzzle, so Init supplies one.
  const LogCapture log;
  pages.startPage.Init(puzzle);
  Tour("-full");
  // The aspect is 1000 / 800 = 1.25. The text stops before the last value, which is left open.
  EXPECT_TRUE(
      log.Contains("DisplayThumbnail() puzzleAspect: 1.25, puzzle size: 1000,800, "
                   "originalAspect: "));

  shell.registry.GetInstanceInfo(7)->completion_time = 1;
  pages.myPuzzlesPage.OnChange_SortBy(MyPuzzlesPage::COMPLETED);
  app.GoTo(PageId::MyPuzzles);
  window.Resize(TestWindow::NARROW);
  window.Screenshot("completed");
  window.Click("Play again");
  EXPECT_EQ(app.CurrentPage(), PageId::Start);
}

TEST_F(CatalogueLayouts, APuzzleCanBeStartedWithTheKeyboardAlone) {
  std::vector<StartChoice> started;
  Intercept(&pages.startPage, &StartPage::startRequested, started);
  // Off at first, so that one press of Space must turn it on; on the second visit it has to be off
  // again.
  shell.account.pref_rotate_pieces = false;
  // The number of presses fixes the tab order: a control added between two stops makes the focus
  // check fail.
  const auto tabTo = [this](int _presses, const QString& _name) {
    for (int i = 0; i < _presses; ++i) window.Press(Qt::Key_Tab);
    EXPECT_EQ(window.Focused(), _name);
  };
  tabTo(2, "Start a puzzle");
  window.Press(Qt::Key_Return);
  tabTo(1, "Harbour");
  window.Press(Qt::Key_Space);
  tabTo(1, "Number of pieces");
  // The first choice is 4 x 3 = 12 pieces; one step down is 5 x 4 = 20.
  window.Press(Qt::Key_Down);
  tabTo(1, "Rotate pieces");
  window.Press(Qt::Key_Space);
  tabTo(3, "Start");
  window.Press(Qt::Key_Return);
  ASSERT_EQ(started.size(), 1U);
  EXPECT_EQ(started[0].size, QSize(5, 4));
  EXPECT_TRUE(started[0].rotatePieces);

  // A page that is opened again starts afresh, and so does the keyboard on it.
  window.Click("Back");
  tabTo(1, "Harbour");
  window.Press(Qt::Key_Space);
  tabTo(1, "Number of pieces");
  EXPECT_TRUE(window.Shows("12 pieces"));
  EXPECT_FALSE(window.Find("Rotate pieces")->property("checked").toBool());
}

TEST_F(CatalogueLayouts, ADropdownOpensWithinReachAtEveryScale) {
  shell.navigator.OpenStartPage(puzzle);
  for (const auto& [size, count] :
       {std::pair(TestWindow::NARROW, "80"), {QSize(2560, 1440), "42"}}) {
    // The page stays open between the two sizes, so the second pass opens the list with 80 already
    // chosen.
    window.Resize(size);
    window.Click("Number of pieces");
    window.Click(QString(count) + " pieces");
    EXPECT_EQ(pages.startPage.Box()->NumPieces(), count);
  }
}

TEST_F(CatalogueLayouts, TheHomePagesBoxesHandOverEachEditOnce) {
  std::vector<QString> names;
  Intercept(&shell.news, &News::changeUsernameRequested, names);
  window.Click("Change your name");
  window.Type(" Mary  Ann ");
  window.Press(Qt::Key_Return);
  // Outer spaces are dropped and the double one inside becomes single. The single element also
  // proves that Return sends the name just once.
  EXPECT_THAT(names, ElementsAre("Mary Ann"));

  window.Click("Join");
  EXPECT_EQ(window.Focused(), "Join code");
  window.Type("ZZZZZZ");
  window.Press(Qt::Key_Return);
  EXPECT_TRUE(window.Shows(app.Text("Messages/no_puzzle_with_join_code")));
  // This Return closes the message; the focus must then be back in the box, emptied for another
  // code.
  window.Press(Qt::Key_Return);
  EXPECT_EQ(window.Focused(), "Join code");
  EXPECT_EQ(window.Find("Join code")->property("text"), "");
}

}  // namespace
}  // namespace piecemeal
