/*
 * Sends saved tables to a test server and checks which of them it keeps and what it counts from
 * them. Table writes the JSON of a 4 x 3 table, Saving::Save posts it with matching counts, and
 * the tests read the outcome back through load_state, the connect answer or the leaderboards. Ann
 * hosts the instance, Bob has joined it and Eve stays outside, so she serves as the one whose
 * numbers must not change. Order matters within a test, because each save is judged against the
 * table stored before it.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/saved_table.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A 4 x 3 table, saved as the app saves one.
struct Table {
  /// Pieces on the board: the first ones, row by row.
  int placed = 0;
  /// Loose groups, each a run of pieces by their index, row by row.
  std::vector<std::pair<int, int>> groups;
  /// Tells tables apart. The app writes no such key, and the server must keep it all the same.
  std::string note;

  // With one piece placed and the group {4, 6}, piece 0 gets "p":true and piece 4 lists pieces 5
  // and 6 as connected. The note goes in unescaped, so it must already be valid inside a JSON
  // string, unless a bad table is wanted.
  std::string Text() const {
    const std::vector<PieceCut> cuts = CutGrid(4, 3);
    std::vector<std::string> pieces;
    for (int index = 0; index < std::ssize(cuts); ++index) {
      std::string piece = fmt::format(R"({{"name":"{}")", cuts[index].name);
      if (index < placed) piece += R"(,"p":true)";
      for (const auto& [first, last] : groups) {
        std::vector<std::string> members;
        // Starts after the first piece, which carries the list and so is not in it.
        for (int member = first + 1; member <= last; ++member)
          members.push_back('"' + cuts[member].name + '"');
        if (index == first) piece += fmt::format(R"(,"connected":[{}])", fmt::join(members, ","));
      }
      pieces.push_back(piece + "}");
    }
    return fmt::format(R"({{"width":4,"height":3,"note":"{}","pieces":[{}]}})", note,
                       fmt::join(pieces, ","));
  }
};

class Saving : public WebFixture {
 protected:
  Saving() { Join(bob); }

  /// The app's own counts go with every save. They are what the table shows, unless a test says
  /// otherwise.
  WebAnswer Save(WebUser& _user, const Table& _table, WebFields _fields = {}) const {
    // insert leaves keys that are already there alone, so the fields a test passes win over these.
    _fields.insert({{"state", _table.Text()},
                    {"num_pieces_placed", _table.placed},
                    {"last_played_time", Now()}});
    return _user.Save(instance, _fields);
  }

  // PHP's serialized array of user id and count. With ids 1, 2 and 3, Counts(3, 2) gives
  // a:3:{i:1;i:3;i:2;i:2;i:3;i:9;}. Eve's 9 is there to be ignored, as she does not play.
  WebFields Counts(int _ann, int _bob) const {
    return {{"num_connections_made_by_member", fmt::format("a:3:{{i:{};i:{};i:{};i:{};i:{};i:9;}}",
                                                           ann.id, _ann, bob.id, _bob, eve.id)}};
  }

  // Empty when the server sends no table because the user already has the latest.
  std::string Load(WebUser& _user, std::int64_t _newerThan) const {
    return _user
        .Get("load_state", {{"instance_id", instance},
                            {"newer_than", _newerThan}})["puzzle_instance_info"]["state"]
        .Utf8();
  }

  static int Connected(WebUser& _user) { return _user.Connect()["num_pieces_connected"].Int(); }
};

TEST_F(Saving, ATableComesBackUnchangedToThoseWhoLackIt) {
  clock.Advance(50);
  // The note holds escapes, a letter outside ASCII and 300,000 more bytes, so parsing and writing
  // the table anew would show as a difference.
  const Table table{.placed = 2, .note = R"(\"é\r\n--)" + std::string(300'000, 'x')};
  EXPECT_EQ(Save(ann, table, {{"num_moves_made", 7}, {"time_elapsed", "1.5E+01"}}).Outcome(),
            "success");
  EXPECT_TRUE(Load(bob, Now()) == table.Text());
  EXPECT_EQ(Load(bob, Now() + 1), "");

  const Json record = bob.Connect()["instances"].At(0);
  EXPECT_EQ(record["num_pieces_placed"].Int(), 2);
  EXPECT_EQ(record["num_moves_made"].Int(), 7);
  EXPECT_EQ(record["time_elapsed"].Double(), 15);
  EXPECT_EQ(record["last_played_time"].Int64(), Now());

  // Ann asks with the time that just got Bob nothing, yet must receive this table, which she has
  // not seen. The time alone cannot decide it.
  const Table sameSecond{.placed = 3, .note = "same second"};
  Save(bob, sameSecond);
  EXPECT_EQ(Load(ann, Now() + 1), sameSecond.Text());
}

TEST_F(Saving, ARefusalNeverReadsAsAnAcknowledgement) {
  const Table good{.placed = 1, .note = "good"};
  Save(ann, good);
  // Each case replaces one field of a save that would otherwise be ahead of the good table, so one
  // wrongly accepted would show in the last check.
  const std::vector<std::pair<WebFields, std::string>> cases = {
      {{{"unique_id", eve.clientID}}, "user_not_playing"},
      {{{"instance_id", 999}}, "instance_not_found"},
      {{{"state", R"({"width":3,"height":4})"}}, "wrong_size"},
      {{{"state", "success"}}, "invalid_state"},
      {{{"state", std::string(100'000, '[')}}, "invalid_state"},
      {{{"state", Table{.note = "\xFF"}.Text()}}, "invalid_state"},
      {{{"state", R"({"width":4,"height":3,"pieces":[{"name":"11TL-2","p":true}]})"}},
       "invalid_state"},
      {{{"state", R"({"width":4,"height":3,"pieces":[{"name":"11TL-1","connected":["box"]}]})"}},
       "invalid_state"},
      {{{"state", Table{.note = std::string(2'000'000, 'x')}.Text()}}, "too_large"},
      {{{"time_elapsed", "nan"}}, "invalid_time_elapsed"},
      {{{"num_connections_made_by_member", "a:2:{i:1;i:1;}"}},
       "invalid_num_connections_made_by_member"},
  };
  for (const auto& [fields, refusal] : cases) {
    const WebAnswer answer = Save(ann, {.placed = 2, .note = "bad"}, fields);
    EXPECT_EQ(answer.Outcome(), refusal);
    // One case sends "success" as its table, so an answer that quoted its input would fail here.
    EXPECT_THAT(answer.body, Not(HasSubstr("success")));
  }
  EXPECT_EQ(Load(ann, 0), good.Text());
}

TEST_F(Saving, ASaveThatIsBehindSendsItsAuthorBackToTheStoredTable) {
  const Table ahead{.placed = 6, .note = "ahead"};
  Save(ann, ahead);
  clock.Advance(600);
  // Bob's clock runs 40 seconds fast. He must still be sent the stored table although he asks for
  // something newer than that.
  const std::int64_t fastClock = Now() + 40;
  EXPECT_EQ(Save(bob, {.placed = 5, .note = "behind"}, {{"last_played_time", fastClock}}).Outcome(),
            "success");
  EXPECT_EQ(Load(bob, fastClock + 1), ahead.Text());
  EXPECT_EQ(Stored()["num_pieces_placed"].Int(), 6);

  // Pieces 6 to 11 are joined, but piece 5, on the board in the stored table, is loose here, so
  // the save is behind.
  Save(bob, {.placed = 5, .groups = {{6, 11}}, .note = "more connected"});
  EXPECT_EQ(Load(bob, fastClock + 1), ahead.Text()) << "a placed piece never leaves the board";
  const Table onlyMoved{.placed = 6, .note = "only moved"};
  Save(ann, onlyMoved);
  EXPECT_EQ(Load(bob, 0), onlyMoved.Text());
}

TEST_F(Saving, AForgedSaveNeitherEmptiesNorFinishesATable) {
  Save(ann, {.placed = 6, .note = "built"});
  const Table claimed{.placed = 6, .note = "claimed"};
  // The first two would take placed pieces off the board, so their tables are dropped. The third
  // has the same six pieces placed and is kept, but its claims are not believed.
  const std::vector<std::pair<Table, WebFields>> forgeries = {
      {{.note = "emptied"}, {{"num_connections_made", 7}}},
      {{.groups = {{0, 11}}, .note = "all joined, none placed"}, {}},
      {claimed,
       {{"num_pieces_placed", 12}, {"num_connections_made", 17}, {"completion_time", Now()}}},
  };
  for (const auto& [forged, claims] : forgeries) {
    EXPECT_EQ(Save(bob, forged, claims).Outcome(), "success") << forged.note;
    const Json stored = Stored();
    EXPECT_EQ(stored["num_pieces_placed"].Int(), 6) << forged.note;
    // Six placed pieces are a row of four and two below it, which share 3 + 1 + 2 = 6 seams.
    EXPECT_EQ(stored["num_connections_made"].Int(), 6) << forged.note;
    EXPECT_EQ(stored["completion_time"].Int(), -1) << forged.note;
  }
  EXPECT_EQ(Load(bob, 0), claimed.Text()) << "the same progress, so the newer table";
  EXPECT_EQ(bob.Connect()["num_puzzles_completed"].Int(), 0);
}

TEST_F(Saving, ConnectionsCountOnceAndNeverBeyondTheGrid) {
  // Runs of four and three pieces make 3 + 2 = 5 connections, the sum of each pair of counts sent
  // with them. The third table has 3 + 3 + 1 = 7, matching 3 + 4.
  const Table five{.groups = {{0, 3}, {4, 6}}};
  Save(ann, five, Counts(3, 2));
  Save(bob, five, Counts(2, 3));
  Save(bob, {.groups = {{0, 3}, {4, 7}, {8, 9}}}, Counts(3, 4));
  EXPECT_EQ(Connected(ann), 3);
  EXPECT_EQ(Connected(bob), 4);
  EXPECT_EQ(Stored()["num_connections_made_by_member"].Serialize(),
            fmt::format(R"({{"{}":"3","{}":"4"}})", ann.id, bob.id));

  // The grid has 3 x 3 + 4 x 2 = 17 seams. Ann keeps her 3 despite the negative count, which
  // leaves at most 14 for Bob.
  WebFields boast = Counts(-2'147'483'647, 2'000'000'000);
  boast.insert({"num_connections_made", 2'000'000'000});
  Save(bob, {.groups = {{0, 11}}}, boast);
  EXPECT_EQ(Connected(ann), 3);
  EXPECT_EQ(Connected(bob), 14) << "a 4 x 3 grid has 17 seams";
  EXPECT_EQ(Connected(eve), 0);
}

TEST_F(Saving, FinishingCountsOnceForEveryPlayerAndStays) {
  // One piece is still missing, so the completion time sent along must not count.
  Save(ann, {.placed = 11, .note = "boast"}, {{"completion_time", Now()}});
  EXPECT_EQ(Stored()["completion_time"].Int(), -1);

  const std::int64_t finished = Now();
  const Table done{.placed = 12, .note = "done"};
  Save(ann, done, {{"completion_time", finished}});
  clock.Advance(5);
  // Bob's later completion time must not replace the first, and his stale table must not undo the
  // finish.
  Save(bob, done, {{"completion_time", Now()}});
  Save(bob, {.placed = 3, .groups = {{3, 11}}, .note = "stale"});
  EXPECT_EQ(Stored()["completion_time"].Int64(), finished);
  EXPECT_EQ(Load(bob, 0), done.Text());
  EXPECT_EQ(ann.Connect()["num_puzzles_completed"].Int(), 1);
  EXPECT_EQ(bob.Connect()["num_puzzles_completed_monthly"].Int(), 1);
}

TEST_F(Saving, LeaderboardsFollowTheMonthAndLeaveOutTheShy) {
  // Fetches the board anew on each call, so a change made between two checks shows.
  const auto board = [&](const char* _key, const char* _column) {
    return Column(eve.Fetch("ranks.json")[_key], _column);
  };
  Save(ann, {.groups = {{0, 3}, {4, 7}, {8, 9}}}, Counts(2, 5));
  // 31 days lead into another calendar month from any date.
  clock.Advance(31 * 86400);
  EXPECT_EQ(bob.Connect()["num_pieces_connected_monthly"].Int(), 0);
  // Ann goes from 2 to 3 and Bob stays at 5, so the new month holds a single connection, hers.
  // Counts() returns one pair, which is copied out to stand beside the completion time.
  Save(ann, {.placed = 12}, {*Counts(3, 5).begin(), {"completion_time", Now()}});

  EXPECT_THAT(board("num_pieces_connected", "name"), ElementsAre("Bob", "Ann"));
  EXPECT_THAT(board("num_pieces_connected", "val"), ElementsAre("5", "3"));
  EXPECT_THAT(board("num_pieces_connected_monthly", "val"), ElementsAre("1"));
  EXPECT_THAT(board("num_puzzles_completed_monthly", "val"), ElementsAre("1", "1"));
  bob.Get("set_show_stats", {{"show_stats", 0}});
  EXPECT_THAT(board("num_puzzles_completed", "id"), ElementsAre(IdsOf({ann})));
}

}  // namespace
}  // namespace piecemeal
