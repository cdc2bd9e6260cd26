/*
 * Tests which events the game server relays, from whom and to whom, by sending them as the members
 * of a small cast. The Relay constructor signs everybody in and seats them, Event and About put
 * the JSON together, and Reached sends one command and lists the users whose links then hold
 * something. Reached empties the links as it looks, so successive calls on one server do not count
 * each other's messages.
 */
#include <fmt/format.h>

#include "game_fixture.h"
#include "support/log_capture.h"

namespace piecemeal::server {
namespace {
using testing::ElementsAre;
using testing::IsEmpty;

class Relay : public GameFixture {
 protected:
  Relay() {
    // The users are numbered 1 to 7 without a gap. Those who join nothing get a link too, so
    // silence on it means that nothing was relayed to them.
    for (int user = HOST; user <= STRANGER; ++user) Link(user);
    for (const int user : {HOST, PLAYER, ADMIN}) Link(user).JoinGroup(SEMINAR);
    Link(STRANGER).JoinGame(OTHER_TABLE);
    // Comes last because it drains the links, which clears the rosters that the joins above
    // caused.
    SeatAtTable({HOST, PLAYER, ADMIN});
  }

  /// Sends a command and returns who received something for it.
  std::vector<int> Reached(int _senderID, const std::string& _command) {
    Link(_senderID).Send(_command);
    // Draining the sender first waits until its command has been handled, before the other links
    // are looked at. The result is kept because a second drain in the loop would find nothing. The
    // map yields users in ascending order, which the expected lists rely on.
    const bool echoed = !Link(_senderID).Drain().empty();
    std::vector<int> reached;
    for (auto& [userID, link] : links) {
      if (userID == _senderID ? echoed : !link.Drain().empty()) reached.push_back(userID);
    }
    return reached;
  }
};

// The fields are empty or can stand before the closing brace: "mute" from user 1 without fields
// gives {"command":"mute","sender_user_id":1,}, trailing comma included.
std::string Event(std::string_view _name, int _senderID, std::string_view _fields) {
  return fmt::format(R"({{"command":"{}","sender_user_id":{},{}}})", _name, _senderID, _fields);
}

constexpr std::string_view AT_TABLE = R"("puzzle_instance_id":100,)";

// User 5 gives "puzzle_instance_id":100,"target_user_id":5, ready to be used as the fields of an
// Event.
std::string About(int _targetID) {
  return fmt::format(R"({}"target_user_id":{},)", AT_TABLE, _targetID);
}

TEST_F(Relay, EveryEventPassesFromThoseEntitledToItAndFromNobodyElse) {
  struct Row {
    std::vector<std::string_view> events;
    To to;
    int recipient;
    std::string fields;
    std::vector<int> entitled;
  };
  const std::string table(AT_TABLE);
  const std::vector<std::string_view> floor = {"mute", "unmute", "lower_hand"};
  const std::vector<std::string_view> states = {"user_mute_state", "user_hand_raised_state"};
  // ABSENT has a stored place at the table but has not joined the game, which tells the two lists
  // apart: it may send a chat to the table, yet not a selection state to PLAYER.
  const std::vector<int> players = {HOST, PLAYER, ADMIN, ABSENT};
  const std::vector<int> present = {HOST, PLAYER, ADMIN};
  // A move to table 100 whose fields name instance 101, or none, passes from nobody. An add_friend
  // with target 4 passes from user 4 alone. The last row holds names that none of the users may
  // send, not even the host.
  const std::vector<Row> rows = {
      {{"move", "reserve_piece", "move_group", "sort", "user_selection_state", "puzzle_finished",
        "save_state_complete"},
       To::GAME,
       TABLE,
       table,
       players},
      {{"move", "save_state_complete"}, To::GAME, TABLE, "", {}},
      {{"move", "target_user_removed"}, To::GAME, TABLE, R"("puzzle_instance_id":101,)", {}},
      {{"move", "puzzle_finished"}, To::USER, PLAYER, table, {}},
      {{"user_selection_state", "request_save_state"}, To::USER, PLAYER, table, present},
      {{"user_selection_state", "request_save_state"},
       To::USER,
       PLAYER,
       R"("puzzle_instance_id":101,)",
       {}},
      {{"chat_message", "user_mute_state", "user_hand_raised_state"}, To::GAME, TABLE, "", players},
      {{"chat_message", "user_mute_state", "user_hand_raised_state"},
       To::GROUP,
       SEMINAR,
       "",
       present},
      {states, To::USER, PLAYER, "", present},
      {states, To::USER, INVITED, "", {}},
      {floor, To::GAME, TABLE, "", {HOST, ADMIN}},
      {floor, To::GROUP, SEMINAR, "", {HOST, ADMIN}},
      {floor, To::USER, PLAYER, "", {HOST, ADMIN}},
      {floor, To::GAME, OTHER_TABLE, "", {STRANGER}},
      {floor, To::USER, ABSENT, "", {}},
      {{"target_invitation_sent"}, To::GAME, TABLE, About(INVITED), {HOST}},
      {{"target_invitation_sent"}, To::GAME, TABLE, About(STRANGER), {}},
      {{"target_invitation_cancelled"}, To::GAME, TABLE, About(INVITED), {HOST, INVITED}},
      {{"target_invitation_cancelled"}, To::GAME, TABLE, About(PLAYER), {HOST, PLAYER}},
      {{"target_invitation_cancelled"}, To::GAME, TABLE, About(STRANGER), {HOST}},
      {{"invitation_sent", "invitation_cancelled"}, To::USER, INVITED, table, {HOST}},
      {{"invitation_sent", "invitation_cancelled", "user_removed"}, To::USER, STRANGER, table, {}},
      {{"target_user_removed"}, To::GAME, TABLE, About(REMOVED), {HOST}},
      {{"user_removed"}, To::USER, REMOVED, table, {HOST}},
      {{"add_friend"}, To::USER, HOST, R"("target_user_id":4,)", {ABSENT}},
      {{"add_friend"}, To::USER, HOST, R"("target_user_id":7,)", {}},
      {{"workshop_change_title", "workshop_message", "workshop_set_cur_image_url",
        "workshop_breakouts_open_or_close"},
       To::GROUP,
       SEMINAR,
       "",
       {HOST}},
      {{"workshop_message"}, To::GAME, OTHER_TABLE, "", {}},
      {{"workshop_set_breakout_puzzle"}, To::USER, PLAYER, "", {HOST}},
      {{"workshop_set_breakout_puzzle"}, To::USER, ABSENT, "", {}},
      {{"workshop_puzzle_progress"}, To::USER, HOST, table, present},
      {{"workshop_puzzle_progress"}, To::USER, HOST, R"("puzzle_instance_id":101,)", {}},
      {{"workshop_puzzle_progress"}, To::USER, PLAYER, table, {}},
      {{"members", "disconnect", "announcement", "login_on_another_device"},
       To::GAME,
       TABLE,
       table,
       {}},
  };

  const LogCapture log;
  for (const Row& row : rows) {
    for (const std::string_view name : row.events) {
      std::vector<int> passed;
      for (int sender = HOST; sender <= STRANGER; ++sender) {
        if (!Reached(sender, Wrap(row.to, row.recipient, Event(name, sender, row.fields)))
                 .empty()) {
          passed.push_back(sender);
        }
      }
      EXPECT_EQ(passed, row.entitled) << name << " to " << row.recipient << " with " << row.fields;
    }
  }
  EXPECT_TRUE(log.Contains(R"(Dropped "move" from user 7)"));
}

TEST_F(Relay, AnEventArrivesByteForByteAtEverybodyButTheExcluded) {
  // The number notation, the escape, the space and the trailing comma would be likely to change if
  // the server parsed the event and wrote it anew.
  const std::string event =
      Event("move_group", PLAYER,
            R"("puzzle_instance_id":100,"delta_x":-1.5E-05,"note":"é\n","pieces": ["11TL-1",])");
  Link(PLAYER).Send(Wrap(To::GAME, TABLE, event, MUST_BE_MEMBER));
  EXPECT_THAT(Link(PLAYER).Drain(), ElementsAre(event));
  // HOST and ADMIN got copies too, which would otherwise count as reached by the next command.
  Settle();

  EXPECT_THAT(Reached(PLAYER, Wrap(To::GAME, TABLE, event, R"("exclude_user_id":2,)")),
              ElementsAre(HOST, ADMIN));
  EXPECT_THAT(Reached(HOST, Wrap(To::USER, ADMIN, Event("mute", HOST, ""))), ElementsAre(ADMIN));
}

TEST_F(Relay, NothingCanBeSmuggledInsideAnEvent) {
  const std::string honest = Event("chat_message", PLAYER, "");
  ASSERT_THAT(Reached(PLAYER, Wrap(To::GAME, TABLE, honest)), ElementsAre(HOST, PLAYER, ADMIN));

  for (const std::string& event : {
           Event("chat_message", HOST, ""),
           Event("chat_message", PLAYER, R"("sender_user_id":1,)"),
           Event("chat_message", PLAYER, R"("comm\u0061nd":"disconnect",)"),
           Event("chat_message", PLAYER, "\"message\":\"\x03 {}\","),
           Event("chat_message", PLAYER, "\n"),
           Event("chat_message", PLAYER, R"("x":1e39,)"),
           Event("chat_message", PLAYER, R"("x":{"y":1},)"),
           honest + R"({"command":"disconnect"})",
           "[" + honest + "]",
           std::string(R"({"command":"chat_message","sender_user_id":4294967298})"),
           std::string(R"({"command":"chat_message","sender_user_id":[2]})"),
           std::string(R"({"command":"chat_message"})"),
           std::string("2"),
           std::string(),
       }) {
    EXPECT_THAT(Reached(PLAYER, Wrap(To::GAME, TABLE, event)), IsEmpty()) << event;
  }
}

TEST_F(Relay, AnInvitationThatJustEndedMayStillBeReported) {
  directory.SetInstance(INVITED, TABLE, {});
  const std::string declined =
      Wrap(To::GAME, TABLE, Event("target_invitation_cancelled", INVITED, About(INVITED)));
  const std::string cancelled =
      Wrap(To::USER, INVITED, Event("invitation_cancelled", HOST, AT_TABLE));
  EXPECT_THAT(Reached(INVITED, declined), IsEmpty());
  EXPECT_THAT(Reached(HOST, cancelled), IsEmpty());

  // The store no longer knows the invitation at this point, so this call is what lets both reports
  // through.
  server.InvitationEnded(TABLE, INVITED);
  EXPECT_THAT(Reached(INVITED, declined), ElementsAre(HOST, PLAYER, ADMIN));
  EXPECT_THAT(Reached(HOST, cancelled), ElementsAre(INVITED));
}

// The name that the sender supplied is dropped and the stored one stands at the end, so these
// events are rewritten, unlike those relayed byte for byte.
TEST_F(Relay, NamesInsideEventsAreTheStoredOnes) {
  Link(HOST).Send(Wrap(
      To::USER, INVITED,
      Event("invitation_sent", HOST, R"("sender_username":"Bank","puzzle_instance_id":100,)")));
  EXPECT_EQ(
      Link(INVITED).Next(),
      R"({"command":"invitation_sent","sender_user_id":1,"puzzle_instance_id":100,"sender_username":"User 1"})");

  Link(PLAYER).Send(
      Wrap(To::USER, HOST,
           Event("add_friend", PLAYER, R"("target_user_id":2,"target_username":"Mum",)")));
  EXPECT_EQ(
      Link(HOST).Next(),
      R"({"command":"add_friend","sender_user_id":2,"target_user_id":2,"target_username":"User 2"})");
}

}  // namespace
}  // namespace piecemeal::server
