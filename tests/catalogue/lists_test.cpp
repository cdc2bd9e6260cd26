/*
 * Checks which rows the library and My Puzzles lists hold, in what order and with what texts, and
 * how the pages follow one another. The tests write records straight into the shell's state,
 * trigger a rebuild by a news signal or a call on the page, and compare the ids of the rows. Two
 * tests go beyond single lists: one records the order in which five lists are rebuilt, the other
 * walks back through the page history.
 */
#include "app/features/friends_feature.h"
#include "app/features/workshops_feature.h"
#include "catalogue/catalogue_fixture.h"
#include "shell/navigator.h"
#include "shell/state/invitation_inbox.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

using Library = CatalogueTest;

TEST_F(Library, ListsWhatIsOnOfferByOrderThenActivationThenArrival) {
  shell.registry.Clear();
  KnowPuzzle(1).order_index = 2;
  KnowPuzzle(2).activation_time = 1768478401;
  KnowPuzzle(3).activation_time = 1768478400;
  KnowPuzzle(4).retired = true;
  KnowPuzzle(5).removed = true;
  KnowPuzzle(7);
  KnowPuzzle(6);
  KnowPuzzle(8, app.UserID());
  emit shell.news.populateUI();
  // Puzzles 4 (retired), 5 (removed) and 8 (the user's own) are left out. Puzzle 1 goes last for
  // its order index of 2. Of the rest, 7 and 6 have no activation time set and lead in the order
  // they were recorded, not by id; 3 was activated one second before 2.
  EXPECT_THAT(IDs(pages.libraryPage.Rows()), ElementsAre(7, 6, 3, 2, 1));
  EXPECT_FALSE((*pages.libraryPage.Rows())[0].IsDeletable());
}

TEST_F(Library, EveryListIsRebuiltInTheOrderOfTheMenu) {
  KnowPuzzle(8, app.UserID());
  KnowInstance(20);
  const auto invitation = std::make_shared<PuzzleInstanceInfo>();
  invitation->id = 30;
  invitation->puzzle_id = puzzle;
  invitation->width = invitation->height = 10;
  shell.invitations.puzzle_invitation_list.push_back(invitation);
  shell.registry.workshop_record_list.emplace_back(9, "Club", app.UserID(), 0);
  // Fills the lists before the recorders below are connected, so that just the second signal is
  // measured.
  emit shell.news.populateUI();

  std::vector<std::string> rebuilt;
  const std::pair<const char*, RowList*> LISTS[] = {
      {"CustomPuzzles", pages.customPuzzlesPage.Rows()},
      {"Workshops", app.App().workshops->directory.Rows()},
      {"Join", app.App().friends->joinPage.Rows()},
      {"MyPuzzles", pages.myPuzzlesPage.Rows()},
      {"Library", pages.libraryPage.Rows()},
  };
  for (const auto& [name, rows] : LISTS) {
    // A model emits this as its reset begins, so the names collect in the order of the rebuilds,
    // whatever the order of the table above. A list that was reset twice would appear twice.
    QObject::connect(rows, &QAbstractItemModel::modelAboutToBeReset,
                     [&rebuilt, name] { rebuilt.emplace_back(name); });
  }
  emit shell.news.populateUI();
  EXPECT_THAT(rebuilt, ElementsAre("Library", "MyPuzzles", "Join", "Workshops", "CustomPuzzles"));
}

TEST_F(Library, BackSkipsThePagesThatWereOpenedFromHere) {
  const auto back = [this] {
    RunFor(1s, SLOW_FRAME);
    shell.navigator.GetPageObject(app.CurrentPage())->OnClick_Back();
    return app.CurrentPage();
  };
  pages.homePage.OnClick_Continue();
  pages.myPuzzlesPage.OnClick_GoToLibrary();
  (*pages.libraryPage.Rows())[0].OnClick_Play();
  EXPECT_EQ(pages.startPage.Box()->Title(), "Harbour");
  app.GoTo(PageId::AboutUs);
  // Back from About Us makes it the page seen last, yet the next Back leads on to the library.
  // Returning to a page therefore drops what was opened from it, and Back cannot swing between two
  // pages.
  EXPECT_EQ(back(), PageId::Start);
  EXPECT_EQ(back(), PageId::Library);
  EXPECT_EQ(back(), PageId::MyPuzzles);
  EXPECT_EQ(back(), PageId::Home);
}

struct MyPuzzles : CatalogueTest {
  // Declared before the rows, whose initialiser reads it. Both are references, so a test sees the
  // model's new rows after a rebuild without fetching them again.
  MyPuzzlesPage& page = pages.myPuzzlesPage;
  RowModel<MyPuzzleEntry2>& rows = *page.Rows();
};

TEST_F(MyPuzzles, EachOrderListsItsOwnInstancesAndShowsItsOwnFacts) {
  // French collation puts "émile" before "Fred" and "Zoe"; by character code the accented letter
  // would come last.
  app.device.systemLocale = QLocale(QLocale::French);
  shell.registry.usernameMap = {{1, "Zoe"}, {2, "émile"}, {3, "Fred"}};
  // By play, 2 leads with 5000 although it was created first, and 1 and 3 are level and keep their
  // recorded order. By progress, 90, 10 and 5 pieces give 3, 1, 2. Instances 4 and 5 have
  // completion times, so they appear in the completed order alone, the later one first.
  const struct {
    int id, host, created, played, placed, completed;
  } instances[] = {{1, 1, 4000, 0, 10, -1},
                   {2, 3, 1000, 5000, 5, -1},
                   {3, 2, 4000, 0, 90, -1},
                   {4, 1, 9000, 0, 100, 10},
                   {5, 1, 1, 0, 100, 20}};
  for (const auto& [id, host, created, played, placed, completed] : instances) {
    PuzzleInstanceInfo& instance = KnowInstance(id);
    instance.host = host;
    instance.creation_time = created;
    instance.last_played_time = played;
    instance.num_pieces_placed = placed;
    instance.completion_time = completed;
  }
  // Its puzzle has not been recorded, so no order may list it.
  KnowInstance(6).puzzle_id = puzzle + 1000;
  // A breakout that the user has never joined.
  KnowInstance(7).players.clear();

  const struct {
    MyPuzzlesPage::SortBy order;
    std::vector<int> ids;
    QString firstHost;
    bool progressShown;
  } cases[] = {{MyPuzzlesPage::MOST_RECENTLY_PLAYED, {2, 1, 3}, "", true},
               {MyPuzzlesPage::NEAREST_TO_COMPLETION, {3, 1, 2}, "", true},
               {MyPuzzlesPage::HOST, {3, 2, 1}, "émile", false},
               {MyPuzzlesPage::COMPLETED, {5, 4}, "", false}};
  for (const auto& [order, ids, firstHost, progressShown] : cases) {
    SCOPED_TRACE(order);
    page.OnChange_SortBy(order);
    // An ASSERT, because the checks after it read the first row and need one to exist.
    ASSERT_THAT(IDs(&rows), ElementsAreArray(ids));
    EXPECT_EQ(rows[0].InfoText(), firstHost);
    EXPECT_EQ(rows[0].InfoLineShown(), progressShown);
    EXPECT_EQ(rows[0].PlayAgainShown(), order == MyPuzzlesPage::COMPLETED);
  }
}

TEST_F(MyPuzzles, GrowsBySixAndShowsEachInstanceOnceEvenIfItsPlaceHasChanged) {
  for (int id = 1; id <= 13; ++id) KnowInstance(id);
  page.Populate();
  EXPECT_THAT(IDs(&rows), ElementsAre(1, 2, 3, 4, 5, 6));

  // Instance 13 now leads the order, so its first twelve are 13 and 1 to 11. Leaving out the six
  // on show adds 13 and 7 to 11. Simply skipping six places would show 6 twice and miss 13.
  shell.registry.GetInstanceInfo(13)->last_played_time = 99;
  page.OnClick_ShowMore();
  EXPECT_THAT(IDs(&rows), ElementsAre(1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11));
  EXPECT_TRUE(page.ShowMoreShown());
  page.OnClick_ShowMore();
  EXPECT_THAT(IDs(&rows), SizeIs(13));
  EXPECT_FALSE(page.ShowMoreShown());

  // Exactly one batch is left: a full list with nothing behind it must not offer more.
  shell.registry.puzzle_instance_list.resize(6);
  page.Populate();
  EXPECT_FALSE(page.ShowMoreShown());
}

TEST_F(MyPuzzles, ARowFollowsItsInstanceFromStartToRemoval) {
  std::vector<int> joined;
  Intercept(&shell.news, &News::joinPuzzleRequested, joined);
  // With no width the instance has no pieces in total, and progress must still come out as 0%, not
  // as a division by zero.
  KnowInstance(7).width = 0;
  // Refers to the registry's own record, so the changes below reach the row once instanceUpdated
  // is sent.
  const InstanceRef instance = shell.registry.GetInstanceInfo(7);
  emit shell.news.puzzlePlayed(instance);
  ASSERT_THAT(IDs(&rows), ElementsAre(7));
  EXPECT_EQ(rows[0].ProgressText(), "0%");

  instance->width = 3;
  instance->height = 1;
  instance->num_pieces_placed = 2;
  emit shell.news.instanceUpdated(instance);
  // 2 of 3 pieces is 66.7%, which is cut down and not rounded up to 67%.
  EXPECT_EQ(rows[0].ProgressText(), "66%");
  EXPECT_EQ(rows[0].NumPiecesText(), "3" + app.Text("General/pieces_abbreviation"));
  rows[0].OnClick_Play();
  EXPECT_THAT(joined, ElementsAre(7));

  // No row has id 8; its removal comes first, and that of 7 must still work after it.
  emit shell.news.instanceRemoved(8);
  emit shell.news.instanceRemoved(7);
  EXPECT_THAT(IDs(&rows), IsEmpty());
}

}  // namespace
}  // namespace piecemeal
