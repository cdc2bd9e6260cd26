/*
 * Drives the server's workshop requests as Ann, Bob and Eve and compares the answers with what
 * each user should get. Ann hosts and Bob is a member from the start, while Eve stays outside, so
 * she shows what outsiders are refused. Requests mostly go through Ask, which adds the workshop's
 * id; Modify sends the host's commands and gives back only the outcome. Since an outcome alone
 * doesn't show that anything changed, Record then reads the state back as Bob.
 */
#include "support/relay/raw_link.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Ann hosts a workshop that Bob has joined.
class Workshops : public WebFixture {
 protected:
  Workshops() {
    // Must come before the workshop is started: a user without this right gets
    // "not_workshop_host", as Bob does below, and there would be no id or code to keep.
    server.LetHost(ann.id);
    const Json record = ann.PostForm("start_workshop")["workshop"];
    workshop = record["id"].Int();
    invitation = {{"join_code", record["join_code"].Utf8()}};
    bob.Get("join_workshop_by_code", invitation);
  }

  WebAnswer Ask(WebUser& _user, const std::string& _endpoint, WebFields _fields = {}) const {
    _fields.insert({"workshop_id", workshop});
    return _user.Get(_endpoint, _fields);
  }

  // What `_number` means depends on the command: a row in the picture list, an instance, 0 or 1
  // for closing or opening the rooms, or a member's id, in which case `_text` carries the
  // instance.
  std::string Modify(const char* _command, int _number, const WebValue& _text = "") {
    return Ask(ann, "modify_workshop",
               {{"command", _command}, {"int_val", _number}, {"string_val", _text}})
        .Outcome();
  }

  Json Record() { return Ask(bob, "enter_workshop")["workshop"]; }

  int workshop = 0;
  WebFields invitation;
};

TEST_F(Workshops, MembersComeByACodeThatTheHostCanReplace) {
  EXPECT_EQ(eve.Get("lookup_code", invitation)["code_type"].Utf8(), "workshop");
  // The general code endpoint doesn't take a workshop's code, although lookup_code recognises it;
  // only join_workshop_by_code does.
  EXPECT_EQ(eve.Get("join_by_code", invitation).Outcome(), "code_not_found");
  // Bob is already a member, so joining a second time must succeed without listing him twice.
  const WebAnswer again = bob.Get("join_workshop_by_code", invitation);
  EXPECT_EQ(again["workshop"]["members"].Utf8(), IdsOf({ann, bob}));
  const WebAnswer start = bob.Connect();
  EXPECT_THAT(Column(start["workshops"], "title"), ElementsAre("Ann's workshop"));
  EXPECT_THAT(Column(start["username_map"], "username"), ElementsAre("Ann", "Bob"));

  // A reset shuts out newcomers who hold the old code, but Bob keeps his membership and reads the
  // new code from the record.
  const std::string fresh = Ask(ann, "reset_workshop")["join_code"].Utf8();
  EXPECT_EQ(eve.Get("join_workshop_by_code", invitation).Outcome(), "code_not_found");
  EXPECT_EQ(Record()["join_code"].Utf8(), fresh);
  // The game port has to apply the same membership as the web requests: Bob gets the member list
  // and Eve is turned away.
  for (auto [user, answer] : {std::pair{&bob, "group_members"}, {&eve, "not_in_group"}}) {
    RawLink link(server.GamePort());
    ASSERT_TRUE(link.Connect(user->id, user->clientID));
    EXPECT_THAT(link.JoinGroup(workshop), HasSubstr(answer));
  }
}

TEST_F(Workshops, RightsAreChecked) {
  EXPECT_EQ(bob.PostForm("start_workshop").Outcome(), "not_workshop_host");
  EXPECT_EQ(Ask(eve, "enter_workshop").Outcome(), "workshop_not_found");
  // Now Bob may host workshops of his own, so the refusals that follow can only come from his not
  // being the host of this one.
  server.LetHost(bob.id);
  for (const char* endpoint : {"modify_workshop", "reset_workshop", "upload_workshop_image"}) {
    EXPECT_EQ(Ask(bob, endpoint, {{"command", "modify_title"}, {"string_val", "Mine"}}).Outcome(),
              "only_host_can_modify_workshop");
  }
  // Eve's instance does exist, but Ann is answered as if it didn't.
  EXPECT_EQ(Modify("add_breakout_puzzle", eve.StartPuzzle(puzzle)["id"].Int()),
            "instance_not_found");
  EXPECT_EQ(Modify("explode", 0), "invalid_command");
  EXPECT_EQ(Modify("modify_title", -1, " "), "invalid_title");
  EXPECT_EQ(Modify("modify_title", -1, std::string(201, 'x')), "invalid_string_val");
  // Quotes and a backslash must come back unchanged after passing through the request, the server
  // and the JSON reply.
  EXPECT_EQ(Modify("modify_title", -1, R"(A "quoted" \ title)"), "success");
  EXPECT_EQ(Record()["title"].Utf8(), R"(A "quoted" \ title)");
}

TEST_F(Workshops, BreakoutsAreOpenToMembersOnly) {
  const auto enter = [&](WebUser& _user) {
    return Ask(_user, "join_by_workshop", {{"instance_id", instance}}).Outcome();
  };
  EXPECT_EQ(enter(bob), "not_workshop_puzzle");
  EXPECT_EQ(Modify("assign_breakout_puzzle", bob.id, instance), "not_workshop_puzzle");
  // The first breakout uses a puzzle that Ann uploaded, so that Bob's connect reply has to list a
  // custom puzzle that isn't his own.
  const int upload = UploadPuzzle(ann)["puzzle"]["id"].Int();
  const int first = ann.StartPuzzle(upload)["id"].Int();
  Modify("add_breakout_puzzle", first);
  Modify("add_breakout_puzzle", instance);
  EXPECT_EQ(Modify("add_breakout_puzzle", instance), "already_a_breakout");
  EXPECT_EQ(Modify("assign_breakout_puzzle", eve.id, instance), "not_member");
  Modify("assign_breakout_puzzle", bob.id, instance);
  Modify("open_or_close_breakouts", 1);

  const Json record = Record();
  // Breakouts keep the order in which they were added, which is why `instance` is at index 1 of
  // "puzzle_instances".
  EXPECT_EQ(record["puzzles"].Utf8(), std::to_string(first) + "," + std::to_string(instance));
  EXPECT_EQ(record["puzzle_instances"].At(1)["id"].Int(), instance);
  EXPECT_EQ(record["room_assignments"][IdsOf({bob})].Int(), instance);
  EXPECT_TRUE(record["rooms_open"].Bool());
  EXPECT_EQ(bob.Connect()["custom_puzzles"].At(0)["id"].Int(), upload);
  EXPECT_EQ(enter(eve), "not_member");
  EXPECT_EQ(enter(bob), "success");
  EXPECT_EQ(bob.Connect()["friends"].Utf8(), "");

  // An instance of -1 takes Bob's assignment back.
  Modify("assign_breakout_puzzle", bob.id, -1);
  Modify("open_or_close_breakouts", 0);
  Modify("remove_breakout_puzzle", instance);
  // The instance `first` is never removed by a command. It has to leave the breakout list because
  // its puzzle is deleted.
  ann.Get("delete_custom_puzzle", {{"puzzle_id", upload}});
  EXPECT_EQ(Record()["room_assignments"].Count(), 0U);
  EXPECT_FALSE(Record()["rooms_open"].Bool());
  EXPECT_EQ(Record()["puzzles"].Utf8(), "");
}

TEST_F(Workshops, ThePictureListFollowsTheHostsCommands) {
  struct Step {
    const char* command;
    int row;
    std::string name;
    std::string listAfter;
  };
  // The address decides which picture moves, and the row only tells equal ones apart: in "abca",
  // row 3 picks the last a, giving "abac". Row 1 sent with c still moves c, from "baac" to "baca".
  // Moving past either end succeeds and changes nothing, and removing a takes out both copies.
  const std::vector<Step> steps = {
      {"add_image_url", -1, "a", "a"},        {"add_image_url", -1, "b", "ab"},
      {"add_image_url", -1, "c", "abc"},      {"add_image_url", -1, "a", "abca"},
      {"move_image_url_up", 3, "a", "abac"},  {"move_image_url_down", 0, "a", "baac"},
      {"move_image_url_up", 1, "c", "baca"},  // The host's row numbers are off.
      {"move_image_url_up", 0, "b", "baca"},  {"move_image_url_down", 3, "a", "baca"},
      {"set_cur_image_url", -1, "a", "baca"}, {"remove_image_url", -1, "a", "bc"},
  };
  // The "?", "=" and "&" would split the request's fields if they weren't escaped on the way.
  const std::string site = "https://example.org/?q=1&r=";
  for (const Step& step : steps) {
    EXPECT_EQ(Modify(step.command, step.row, site + step.name), "success");
    std::string list;
    for (const Json& url : Record()["image_urls"].Items()) list += url.Utf8().substr(site.size());
    EXPECT_EQ(list, step.listAfter) << step.command;
  }
  EXPECT_EQ(Modify("move_image_url_up", -7, site), "image_not_found");
  EXPECT_EQ(Modify("set_cur_image_url", -1, "file:///etc/passwd"), "invalid_image_url");
  // The current picture stays set although its address was removed from the list.
  EXPECT_EQ(Record()["cur_image_url"].Utf8(), site + "a");
}

TEST_F(Workshops, AnUploadedPictureIsServedAtASecretAddress) {
  // JPEG has no transparency, so the server must lay the picture on white; without that, clear
  // pixels could turn out black.
  QImage clear(3, 1, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const std::string url =
      ann.PostMultipart("upload_workshop_image",
                        {{"workshop_id", workshop}, {"imageUpload", EncodePng(clear)}})["url"]
          .Utf8();
  ASSERT_THAT(url, testing::MatchesRegex(server.BaseUrl() + "workshop_images/[0-9a-f]{32,}.jpg"));
  // Eve is no member: knowing the address is enough to fetch the picture.
  const QImage served = DecodePicture(eve.Fetch(url.substr(server.BaseUrl().size())).body);
  ASSERT_EQ(served.size(), clear.size());
  EXPECT_EQ(served.pixelColor(0, 0), QColor(Qt::white));
}

}  // namespace
}  // namespace piecemeal
