/*
 * Checks the list of open puzzles, whose rows come from a web request that is repeated while the
 * page is open, and whose player counts come over the game link. The first test uses the server
 * and a second app; the second supplies answers and messages by hand to reach the faulty cases.
 */
#include "catalogue/catalogue_fixture.h"
#include "link/network.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;

struct OpenPuzzles : CatalogueTest {
  OpenPuzzlesPage& page = pages.openPuzzlesPage;
  RowModel<MyPuzzleEntry2>& rows = *page.Rows();
};

TEST_F(OpenPuzzles, AnAdministratorsTableAppearsAndItsCountIsKeptFresh) {
  TestApp& admin = Launch("Bob");
  server.MakeAdmin(admin.UserID());
  const int instance = WebUserOf(admin).StartPuzzle(puzzle, 4, 3, {{"open", 1}})["id"].Int();
  pages.homePage.OnClick_Public();
  RunFor(29s, SLOW_FRAME);
  ASSERT_THAT(IDs(&rows), ElementsAre(instance));
  EXPECT_EQ(rows[0].InfoText(), "Bob");
  EXPECT_EQ(rows[0].PlayerCount(), 0);
  EXPECT_EQ(app.http.Count("get_open_puzzles"), 1);

  admin.GetShell().network.SendCommand(
      JsonWriter("join_game").QuotedInt("game_id", instance).Finish());
  RunFor(3s, SLOW_FRAME);
  EXPECT_EQ(rows[0].PlayerCount(), 1);

  app.GoTo(PageId::Home);
  // The second fetch falls due about 30 seconds after the first. At that pace 70 more seconds
  // would bring two others, so a total of 2 shows that fetching stops once the page is left.
  RunFor(70s, SLOW_FRAME);
  EXPECT_EQ(app.http.Count("get_open_puzzles"), 2);
}

TEST_F(OpenPuzzles, UnplayablePuzzlesBadCountsAndFailedFetchesChangeNoRow) {
  KnowPuzzle(900).removed = true;
  app.http.Answer("get_open_puzzles",
                  fmt::format(R"({{"success":"true","open_puzzles":[{{"id":23,"puzzle_id":900}},)"
                              R"({{"id":17,"puzzle_id":{}}},{{"id":5,"puzzle_id":901}}]}})",
                              puzzle));
  app.GoTo(PageId::OpenPuzzles);
  RunFor(1s, SLOW_FRAME);
  // Puzzle 900 is removed and 901 unknown, so 17 alone gets a row, though counts are requested for
  // all three ids.
  ASSERT_THAT(IDs(&rows), ElementsAre(17));
  EXPECT_THAT(app.link.Sent("request_player_counts"),
              ElementsAre(R"({"command":"request_player_counts","game_ids":[23,17,5],})"));

  // A number in quotes is accepted, and an id without a row is passed over.
  app.link.Inject(R"({"command":"player_counts","counts":{"17":"4","99":1}})");
  // One unreadable count rejects the whole message: 17 keeps its 4 and does not become 9.
  app.link.Inject(R"({"command":"player_counts","counts":{"17":9,"23":"many"}})");
  app.http.Answer("get_open_puzzles", R"({"success":"false","message":"busy"})");
  RunFor(31s, SLOW_FRAME);
  EXPECT_EQ(app.Agree(), app.Text("Messages/error") + " 'busy'");
  EXPECT_EQ(rows[0].PlayerCount(), 4);
}

}  // namespace
}  // namespace piecemeal
