#include <fmt/format.h>

#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string Table(std::string_view _mark) {
  return fmt::format(R"({{"width":4,"height":3,"pieces":[{{"name":"{}"}}]}})", _mark);
}

class Saving : public WebFixture {
 protected:
  Saving() { Join(bob); }

  WebAnswer Save(WebUser& _user, std::string_view _mark, int _placed, int _connections,
                 WebFields _fields = {}) const {
    _fields.insert({{"state", Table(_mark)},
                    {"num_pieces_placed", _placed},
                    {"num_connections_made", _connections},
                    {"last_played_time", Now()}});
    return _user.Save(instance, _fields);
  }

  WebFields Counts(int _ann, int _bob) const {
    return {{"num_connections_made_by_member", fmt::format("a:3:{{i:{};i:{};i:{};i:{};i:{};i:9;}}",
                                                           ann.id, _ann, bob.id, _bob, eve.id)}};
  }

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
  const std::string mark = R"(\"é\r\n--)" + std::string(300'000, 'x');
  EXPECT_EQ(Save(ann, mark, 2, 1, {{"num_moves_made", 7}, {"time_elapsed", "1.5E+01"}}).Outcome(),
            "success");
  EXPECT_TRUE(Load(bob, Now()) == Table(mark));
  EXPECT_EQ(Load(bob, Now() + 1), "");

  const Json record = bob.Connect()["instances"].At(0);
  EXPECT_EQ(record["num_pieces_placed"].Int(), 2);
  EXPECT_EQ(record["num_moves_made"].Int(), 7);
  EXPECT_EQ(record["time_elapsed"].Double(), 15);
  EXPECT_EQ(record["last_played_time"].Int64(), Now());

  Save(bob, "same second", 3, 1);
  EXPECT_EQ(Load(ann, Now() + 1), Table("same second"));
}

TEST_F(Saving, ARefusalNeverReadsAsAnAcknowledgement) {
  Save(ann, "good", 1, 0);
  const std::vector<std::pair<WebFields, std::string>> cases = {
      {{{"unique_id", eve.clientID}}, "user_not_playing"},
      {{{"instance_id", 999}}, "instance_not_found"},
      {{{"state", R"({"width":3,"height":4})"}}, "wrong_size"},
      {{{"state", "success"}}, "invalid_state"},
      {{{"state", std::string(100'000, '[')}}, "invalid_state"},
      {{{"state", Table("\xFF")}}, "invalid_state"},
      {{{"state", Table(std::string(2'000'000, 'x'))}}, "too_large"},
      {{{"time_elapsed", "nan"}}, "invalid_time_elapsed"},
      {{{"num_connections_made_by_member", "a:2:{i:1;i:1;}"}},
       "invalid_num_connections_made_by_member"},
  };
  for (const auto& [fields, refusal] : cases) {
    const WebAnswer answer = Save(ann, "bad", 2, 0, fields);
    EXPECT_EQ(answer.Outcome(), refusal);
    EXPECT_THAT(answer.body, Not(HasSubstr("success")));
  }
  EXPECT_EQ(Load(ann, 0), Table("good"));
}

TEST_F(Saving, ASaveThatIsBehindSendsItsAuthorBackToTheStoredTable) {
  Save(ann, "ahead", 6, 5);
  clock.Advance(600);
  const std::int64_t fastClock = Now() + 40;
  EXPECT_EQ(Save(bob, "behind", 5, 5, {{"last_played_time", fastClock}}).Outcome(), "success");
  EXPECT_EQ(Load(bob, fastClock + 1), Table("ahead"));
  EXPECT_EQ(Stored()["num_pieces_placed"].Int(), 6);

  Save(bob, "more connected", 5, 6);
  EXPECT_EQ(Load(bob, fastClock + 1), Table("more connected"));
  Save(ann, "only moved", 5, 6);
  EXPECT_EQ(Load(bob, 0), Table("only moved"));
}

TEST_F(Saving, ConnectionsCountOnceAndNeverBeyondTheGrid) {
  Save(ann, "", 0, 5, Counts(3, 2));
  Save(bob, "", 0, 5, Counts(2, 3));
  Save(bob, "", 0, 7, Counts(3, 4));
  EXPECT_EQ(Connected(ann), 3);
  EXPECT_EQ(Connected(bob), 4);
  EXPECT_EQ(Stored()["num_connections_made_by_member"].Serialize(),
            fmt::format(R"({{"{}":"3","{}":"4"}})", ann.id, bob.id));

  Save(bob, "", 0, 2'000'000'000, Counts(-2'147'483'647, 2'000'000'000));
  EXPECT_EQ(Connected(ann), 3);
  EXPECT_EQ(Connected(bob), 14) << "a 4 x 3 grid has 17 seams";
  EXPECT_EQ(Connected(eve), 0);
}

TEST_F(Saving, FinishingCountsOnceForEveryPlayerAndStays) {
  Save(ann, "boast", 11, 0, {{"completion_time", Now()}});
  EXPECT_EQ(Stored()["completion_time"].Int(), -1);

  const std::int64_t finished = Now();
  Save(ann, "done", 12, 16, {{"completion_time", finished}});
  clock.Advance(5);
  Save(bob, "done", 12, 16, {{"completion_time", Now()}});
  Save(bob, "stale", 3, 17);
  EXPECT_EQ(Stored()["completion_time"].Int64(), finished);
  EXPECT_EQ(Load(bob, 0), Table("done"));
  EXPECT_EQ(ann.Connect()["num_puzzles_completed"].Int(), 1);
  EXPECT_EQ(bob.Connect()["num_puzzles_completed_monthly"].Int(), 1);
}

TEST_F(Saving, LeaderboardsFollowTheMonthAndLeaveOutTheShy) {
  const auto board = [&](const char* _key, const char* _column) {
    return Column(eve.Fetch("ranks.json")[_key], _column);
  };
  Save(ann, "", 0, 7, Counts(2, 5));
  clock.Advance(31 * 86400);
  EXPECT_EQ(bob.Connect()["num_pieces_connected_monthly"].Int(), 0);
  Save(ann, "", 12, 8, {*Counts(3, 5).begin(), {"completion_time", Now()}});

  EXPECT_THAT(board("num_pieces_connected", "name"), ElementsAre("Bob", "Ann"));
  EXPECT_THAT(board("num_pieces_connected", "val"), ElementsAre("5", "3"));
  EXPECT_THAT(board("num_pieces_connected_monthly", "val"), ElementsAre("1"));
  EXPECT_THAT(board("num_puzzles_completed_monthly", "val"), ElementsAre("1", "1"));
  bob.Get("set_show_stats", {{"show_stats", 0}});
  EXPECT_THAT(board("num_puzzles_completed", "id"), ElementsAre(IdsOf({ann})));
}

}  // namespace
}  // namespace piecemeal
