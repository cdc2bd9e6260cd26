#include "server/store/store.h"
#include "support/relay/raw_link.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Instances : public WebFixture {
 protected:
  WebAnswer Ask(WebUser& _user, const std::string& _endpoint, WebFields _fields = {}) const {
    _fields.insert({"puzzle_instance_id", instance});
    return _user.Get(_endpoint, _fields);
  }
};

TEST_F(Instances, StartingAnswersWithTheRecordItself) {
  const WebAnswer record = bob.StartPuzzle(puzzle, 67, 30, {{"rotate_pieces", 1}, {"show_box", 0}});
  const std::map<std::string, std::string> expected = {
      {"puzzle_id", std::to_string(puzzle)},
      {"host", IdsOf({bob})},
      {"players", '"' + IdsOf({bob}) + '"'},
      {"width", "67"},
      {"height", "30"},
      {"rotate_pieces", "true"},
      {"allow_auto_sort", "true"},
      {"show_box", "false"},
      {"open", "false"},
      {"creation_time", std::to_string(Now())},
      {"completion_time", "-1"},
  };
  for (const auto& [key, json] : expected) EXPECT_EQ(record[key].Serialize(), json) << key;
  EXPECT_THAT(record["join_code"].Utf8(), testing::MatchesRegex("[2-9a-hjkmnp-z]{6}"));
}

TEST_F(Instances, StartingIsChecked) {
  const std::vector<std::pair<WebFields, std::string>> cases = {
      {{{"width", 1}}, "invalid_size"},
      {{{"width", 2}, {"height", 81}}, "invalid_size"},
      {{{"width", 65}, {"height", 31}}, "invalid_size"},
      {{{"width", 65536}, {"height", 65536}}, "invalid_size"},
      {{{"width", "4; DROP TABLE users"}}, "invalid_width"},
      {{{"puzzle_id", 77}}, "puzzle_not_found"},
      {{{"open", 1}}, "only_admin_can_start_open_puzzles"},
  };
  for (const auto& [fields, refusal] : cases) {
    const WebAnswer answer = bob.StartPuzzle(puzzle, 4, 3, fields);
    EXPECT_GE(answer.status, 400);
    EXPECT_EQ(answer.Outcome(), refusal);
  }
  EXPECT_EQ(bob.Connect()["instances"].Count(), 0U);
}

TEST_F(Instances, ACodeInAnyCaseLetsAPlayerInAndMakesFriends) {
  EXPECT_EQ(bob.Get("join_by_code", {{"join_code", "000000"}}).Outcome(), "code_not_found");
  const WebAnswer mistyped = bob.Get("lookup_code", {{"join_code", "000000"}});
  EXPECT_EQ(mistyped.Outcome(), "success");
  EXPECT_EQ(mistyped["code_type"].Utf8(), "none");

  const WebFields shouted = {{"join_code", QString::fromStdString(code).toUpper().toStdString()}};
  EXPECT_EQ(bob.Get("lookup_code", shouted)["code_type"].Utf8(), "puzzle");
  bob.Get("join_by_code", shouted);
  const WebAnswer again = bob.Get("join_by_code", shouted);
  EXPECT_EQ(again["puzzle"]["title"].Utf8(), "Harbour");
  EXPECT_EQ(again["instance"]["players"].Utf8(), IdsOf({ann, bob}));
  EXPECT_THAT(Column(again["username_map"], "username"), ElementsAre("Ann", "Bob"));

  EXPECT_EQ(Join(ann), "success");
  EXPECT_EQ(ann.Connect()["friends"].Utf8(), IdsOf({bob}));
  EXPECT_EQ(bob.Connect()["friends"].Utf8(), IdsOf({ann}));
  EXPECT_EQ(bob.Connect()["num_puzzles_played"].Int(), 1);
}

TEST_F(Instances, AnInvitationCanBeReadAndAccepted) {
  EXPECT_EQ(Ask(bob, "get_puzzle_instance").Outcome(), "instance_not_found");
  EXPECT_EQ(Ask(bob, "join_by_invitation").Outcome(), "user_not_invited");

  const WebAnswer invited = Ask(ann, "invite_by_username", {{"username", "bOB"}});
  EXPECT_EQ(invited["invited_user_id"].Int(), bob.id);
  EXPECT_EQ(invited["invited_username"].Utf8(), "Bob");
  EXPECT_EQ(ann.Connect()["friends"].Utf8(), IdsOf({bob}));
  const WebAnswer inbox = bob.Connect();
  EXPECT_EQ(inbox["friends"].Utf8(), "");
  EXPECT_THAT(Column(inbox["invitations"], "invited"), ElementsAre(IdsOf({bob})));
  EXPECT_THAT(Column(inbox["username_map"], "username"), ElementsAre("Ann", "Bob"));
  EXPECT_EQ(Ask(bob, "get_puzzle_instance")["puzzle_instance"]["host"].Int(), ann.id);
  EXPECT_EQ(bob.Get("load_state", {{"instance_id", instance}, {"newer_than", 0}}).status, 403);

  EXPECT_EQ(Ask(bob, "join_by_invitation")["instance"]["invited"].Utf8(), "");
  const WebAnswer after = bob.Connect();
  EXPECT_EQ(after["invitations"].Count(), 0U);
  EXPECT_EQ(after["friends"].Utf8(), IdsOf({ann}));
}

TEST_F(Instances, OnlyTheHostInvitesAndRemovesButAGuestMayDecline) {
  Join(bob);
  struct Step {
    WebUser& caller;
    const char* endpoint;
    int target;
    const char* outcome;
  };
  WebUser stranger = Device("stranger");
  const std::vector<Step> steps = {
      {bob, "invite_by_id", eve.id, "only_host_can_invite"},
      {bob, "invite_by_username", 0, "only_host_can_invite"},
      {bob, "invite_by_email", 0, "only_host_can_invite"},
      {ann, "invite_by_username", 0, "username_not_found"},
      {ann, "invite_by_id", 999, "user_not_found"},
      {ann, "invite_by_id", bob.id, "already_playing"},
      {ann, "invite_by_id", eve.id, "success"},
      {ann, "invite_by_id", eve.id, "already_invited"},
      {bob, "cancel_invitation", eve.id, "only_host_can_cancel_invitations"},
      {stranger, "cancel_invitation", eve.id, "only_host_or_invited_can_cancel_invitations"},
      {ann, "cancel_invitation", bob.id, "user_not_invited"},
      {ann, "remove_player", eve.id, "user_not_playing"},
      {eve, "cancel_invitation", eve.id, "success"},
      {eve, "join_by_invitation", 0, "user_not_invited"},
      {ann, "invite_by_id", eve.id, "success"},
      {ann, "cancel_invitation", eve.id, "success"},
      {bob, "remove_player", ann.id, "only_host_can_remove_players"},
      {ann, "remove_player", ann.id, "cannot_remove_host"},
      {ann, "remove_player", 999, "user_not_found"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Aim(step.caller, step.endpoint, step.target), step.outcome) << step.endpoint;
  }
  EXPECT_EQ(Stored()["players"].Utf8(), IdsOf({ann, bob}));
  EXPECT_EQ(Stored()["invited"].Utf8(), "");
  EXPECT_THAT(server.Outbox(), IsEmpty());

  instance = 999;
  EXPECT_EQ(Aim(ann, "invite_by_id", eve.id), "instance_not_found");
}

TEST_F(Instances, ARemovedPlayerIsKeptOutEveryWayUntilInvitedAgain) {
  server.MakeAdmin(ann.id);
  server.LetHost(ann.id);
  const WebAnswer record = ann.StartPuzzle(puzzle, 4, 3, {{"open", 1}});
  instance = record["id"].Int();
  const Json workshop = ann.PostForm("start_workshop")["workshop"];
  const WebFields everyWay = {{"join_code", record["join_code"].Utf8()},
                              {"instance_id", instance},
                              {"workshop_id", workshop["id"].Int()},
                              {"command", "add_breakout_puzzle"},
                              {"int_val", instance}};
  ann.Get("modify_workshop", everyWay);
  bob.Get("join_workshop_by_code", {{"join_code", workshop["join_code"].Utf8()}});
  ASSERT_EQ(Ask(bob, "join_open_puzzle").Outcome(), "success");
  RawLink annLink(server.GamePort());
  RawLink bobLink(server.GamePort());
  ASSERT_TRUE(annLink.Connect(ann.id, ann.clientID) && bobLink.Connect(bob.id, bob.clientID));
  ASSERT_THAT(bobLink.JoinGame(instance), HasSubstr("Bob"));

  ASSERT_EQ(Aim(ann, "remove_player", bob.id), "success");
  EXPECT_THAT(annLink.JoinGame(instance), testing::Not(HasSubstr("Bob")));
  for (const char* way :
       {"join_by_code", "join_by_invitation", "join_open_puzzle", "join_by_workshop"}) {
    EXPECT_EQ(Ask(bob, way, everyWay).Outcome(), "blocked") << way;
  }
  EXPECT_EQ(bob.Save(instance).Outcome(), "user_not_playing");
  EXPECT_EQ(Stored()["blocked"].Utf8(), IdsOf({bob}));
  const WebAnswer shutOut = bob.Connect();
  EXPECT_EQ(shutOut["instances"].Count(), 0U);
  EXPECT_EQ(shutOut["friends"].Utf8(), "") << "a refused join befriends nobody";

  Aim(ann, "invite_by_id", bob.id);
  EXPECT_EQ(Ask(bob, "join_by_invitation").Outcome(), "success");
}

TEST_F(Instances, AnInvitationByMailCarriesTheCode) {
  EXPECT_EQ(Ask(ann, "invite_by_email", {{"email", "a@b.org>,<c"}}).Outcome(), "invalid_email");
  EXPECT_EQ(Ask(ann, "invite_by_email", {{"email", "gran@example.org"}}).Outcome(), "success");
  EXPECT_THAT(server.Outbox(), ElementsAre(HasSubstr("Ann invites you")));
  EXPECT_EQ(server.LastMailed("To"), "<gran@example.org>");
  EXPECT_EQ(server.LastMailed("Join code"), code);
}

TEST_F(Instances, OpenPuzzlesAreListedUntilTheyAreFinished) {
  EXPECT_EQ(Ask(bob, "join_open_puzzle").Outcome(), "instance_not_open");
  server.MakeAdmin(eve.id);
  instance = eve.StartPuzzle(puzzle, 4, 3, {{"open", 1}})["id"].Int();

  const WebAnswer list = bob.Get("get_open_puzzles");
  EXPECT_THAT(Column(list["open_puzzles"], "id"), ElementsAre(std::to_string(instance)));
  EXPECT_THAT(Column(list["open_puzzles"], "join_code"), ElementsAre(""));
  EXPECT_THAT(Column(list["username_map"], "username"), ElementsAre("Eve"));
  EXPECT_EQ(Ask(bob, "join_open_puzzle")["instance"]["players"].Utf8(), IdsOf({eve, bob}));

  bob.Save(instance, {{"state", R"({"width":4,"height":3,"defaultPlaced":true})"},
                      {"completion_time", Now()}});
  EXPECT_EQ(bob.Get("get_open_puzzles")["open_puzzles"].Count(), 0U);
}

TEST_F(Instances, NoListOutgrowsWhatTheAppCanRead) {
  server::Store(server.DataFolder()).Write([&](server::Tables& _db) {
    for (int players = 1; players < server::MAX_LIST_LENGTH - 1; ++players) {
      const int id = _db.users.CreateGuest(false, 0).id;
      _db.instances.SetStanding(instance, id, server::Standing::Player);
    }
  });
  EXPECT_EQ(Aim(ann, "invite_by_id", bob.id), "success");
  EXPECT_EQ(Join(eve), "puzzle_full");
  EXPECT_EQ(Aim(ann, "invite_by_id", eve.id), "puzzle_full");
  EXPECT_EQ(Join(bob), "success");
  EXPECT_EQ(Stored()["players"].Text().split(',').size(), 999);
}

}  // namespace
}  // namespace piecemeal
