/*
 * Follows users as they sign in, join, move, leave and are removed, and checks what the server
 * tells them and the others. Heard shortens the messages: "members 1 3" is a game roster with
 * users 1 and 3, "group_members 1 2*" a group in which user 2 is in a game. It also empties the
 * link, so a call reports just what came since the last look, and the order of calls within a test
 * matters. A link that has ended yields nullopt from Next and an empty string from JoinGame.
 */
#include "game_fixture.h"
#include "support/log_capture.h"

namespace piecemeal::server {
namespace {
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Membership : public GameFixture {};

TEST_F(Membership, OnlyADeviceThatIsSignedInAsTheUserGetsALink) {
  const LogCapture log;
  for (const std::string& clientID : {MemoryDirectory::Phone(PLAYER), std::string()}) {
    RawLink link(server.Port());
    link.SendConnect(HOST, clientID);
    EXPECT_EQ(link.Next(), std::nullopt);
  }
  EXPECT_EQ(RawLink(server.Port()).JoinGame(TABLE), "") << "before the handshake";
  // The refusals above must not have written a device's ID to the log.
  EXPECT_FALSE(log.Contains("phone-"));

  Link(HOST).Send(R"({"command":"connect","clientID":"phone-2","user_id":"2",})");
  EXPECT_EQ(Link(HOST).Next(), std::nullopt) << "a second handshake";
}

TEST_F(Membership, AnotherDeviceEndsTheEarlierLinkAndTheSameDeviceJustReplacesIt) {
  SeatAtTable({HOST, PLAYER});

  RawLink phoneAgain(server.Port());
  ASSERT_TRUE(phoneAgain.Connect(PLAYER, MemoryDirectory::Phone(PLAYER)));
  // With the same device the old link ends without a message. The new one has not joined the
  // table, so HOST sees PLAYER gone.
  EXPECT_EQ(Link(PLAYER).Next(), std::nullopt);
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1"));

  RawLink tablet(server.Port());
  ASSERT_TRUE(tablet.Connect(PLAYER, MemoryDirectory::Tablet(PLAYER)));
  EXPECT_THAT(phoneAgain.Drain(), ElementsAre(R"({"command":"login_on_another_device"})"));

  // The end of the old links must not take the new one out of the lobby.
  links.erase(PLAYER);
  tablet.JoinGame(TABLE);
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1 2"));
  EXPECT_TRUE(server.GetPresence().Find(PLAYER, MemoryDirectory::Tablet(PLAYER)));
  EXPECT_FALSE(server.GetPresence().Find(PLAYER, MemoryDirectory::Phone(PLAYER)));
}

TEST_F(Membership, ALinkEndsWithItsLogIn) {
  SeatAtTable({HOST, PLAYER});
  directory.signedOutUser = PLAYER;
  // Both users are reported, yet only PLAYER is signed out in the store: the server has to look
  // there, and HOST keeps its link.
  server.SignInsChanged(HOST);
  server.SignInsChanged(PLAYER);
  EXPECT_THAT(Heard(PLAYER), ElementsAre("disconnect"));
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1"));
}

TEST_F(Membership, RostersFollowJoiningMovingLeavingAndHangingUp) {
  directory.SetInstance(PLAYER, OTHER_TABLE, {.player = true});
  Link(STRANGER).JoinGame(OTHER_TABLE);
  SeatAtTable({HOST, PLAYER, ADMIN});

  EXPECT_THAT(Link(PLAYER).JoinGame(TABLE), HasSubstr("members")) << "joining again";
  EXPECT_THAT(Heard(HOST), IsEmpty());

  // Joining a second game leaves the first without an exit_game. Rosters keep the order of
  // joining, hence 7 before 2 below.
  Link(PLAYER).JoinGame(OTHER_TABLE);
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1 3"));
  EXPECT_THAT(Heard(STRANGER), ElementsAre("members 7 2"));

  Link(ADMIN).Send(R"({"command":"exit_game",})");
  // This roster is the one from PLAYER's move; ADMIN gets none for its own exit.
  EXPECT_THAT(Heard(ADMIN), ElementsAre("members 1 3"));
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1"));

  Link(HOST).Send(R"({"command":"request_player_counts","game_ids":[100,101,999],})");
  EXPECT_EQ(Link(HOST).Next(), R"({"command":"player_counts","counts":{"100":1,"101":2,"999":0}})");

  links.erase(PLAYER);
  EXPECT_EQ(Link(STRANGER).Next(),
            R"({"command":"members","members":[{"id":7,"username":"User 7"}]})");
}

TEST_F(Membership, TheGroupKnowsWhoIsInAGameAndAJoinerHearsOfTheGameFirst) {
  Link(HOST).JoinGroup(SEMINAR);
  Link(PLAYER).JoinGroup(SEMINAR);
  Settle();

  Link(PLAYER).Send(R"({"command":"join_game","game_id":"100",})");
  EXPECT_THAT(Heard(PLAYER), ElementsAre("members 2", "group_members 1 2*"));
  Link(PLAYER).Send(R"({"command":"exit_game",})");
  Link(PLAYER).Send(R"({"command":"exit_group","group_id":"999",})");
  Link(PLAYER).Send(R"({"command":"exit_group","group_id":"200",})");
  // Leaving group 999, which PLAYER is not in, changes nothing, and whoever leaves group 200 hears
  // no roster for it.
  EXPECT_THAT(Heard(PLAYER), ElementsAre("group_members 1 2"));
  EXPECT_THAT(Heard(HOST),
              ElementsAre("group_members 1 2*", "group_members 1 2", "group_members 1"));
}

TEST_F(Membership, OutsidersAreToldSo) {
  SeatAtTable({HOST});
  for (const int user : {INVITED, REMOVED, STRANGER}) {
    EXPECT_EQ(Link(user).JoinGame(TABLE), R"({"command":"not_in_game"})");
  }
  EXPECT_EQ(Link(STRANGER).JoinGroup(SEMINAR), R"({"command":"not_in_group"})");

  const std::string chat = R"({"command":"chat_message","message":"hi","sender_user_id":2,})";
  // PLAYER may play but has not joined, so both chats are answered with a refusal, while the
  // puzzle_finished after them vanishes without one.
  Link(PLAYER).Send(Wrap(To::GAME, TABLE, chat, MUST_BE_MEMBER));
  Link(PLAYER).Send(Wrap(To::GROUP, SEMINAR, chat, MUST_BE_MEMBER));
  Link(PLAYER).Send(
      Wrap(To::GAME, TABLE,
           R"({"command":"puzzle_finished","sender_user_id":2,"puzzle_instance_id":100,})",
           MUST_BE_MEMBER));
  EXPECT_THAT(Heard(PLAYER), ElementsAre("not_in_game", "not_in_group"));
  EXPECT_THAT(Heard(HOST), IsEmpty());
}

TEST_F(Membership, ARemovedPlayerLeavesAtOnceAndItsLastMovesVanishQuietly) {
  SeatAtTable({HOST, PLAYER});
  directory.SetInstance(PLAYER, TABLE, {.blocked = true});
  // HOST is not at OTHER_TABLE, so this call must not unseat it from TABLE.
  server.PlayerRemoved(OTHER_TABLE, HOST);
  server.PlayerRemoved(TABLE, PLAYER);

  Link(PLAYER).Send(Wrap(To::GAME, TABLE,
                         R"({"command":"move","sender_user_id":2,"puzzle_instance_id":100,})",
                         MUST_BE_MEMBER));
  EXPECT_THAT(Heard(PLAYER), IsEmpty());
  EXPECT_THAT(Heard(HOST), ElementsAre("members 1"));
}

TEST_F(Membership, ANewNameComesFromTheStore) {
  SeatAtTable({HOST, PLAYER});
  directory.SetName(PLAYER, "Zoë \"Z\"");
  Link(PLAYER).Send(R"({"command":"change_username","username":"Administrator",})");
  // HOST joined first, so PLAYER is the second entry of the roster.
  EXPECT_EQ(Json::Parse(Link(HOST).Next().value()).value()["members"].At(1)["username"].Utf8(),
            "Zoë \"Z\"");
}

TEST_F(Membership, AnAnnouncementReachesEverybodyInOnePiece) {
  SeatAtTable({HOST});
  // Opens the link of a user who is in no game before the announcement goes out.
  Link(STRANGER);
  server.Announce("Back\x03 soon");
  for (const int user : {HOST, STRANGER}) {
    EXPECT_EQ(Link(user).Next(), R"({"command":"announcement","message":"Back\u0003 soon"})");
  }
}

}  // namespace
}  // namespace piecemeal::server
