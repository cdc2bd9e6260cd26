/*
 * Feeds a game server on loopback with cut, broken, excessive or missing input and checks which
 * links survive it. The fixture opens and signs in a link at its first use, so erasing one from
 * the map gives the user a fresh link next time. A second user, often HOST, serves as the witness
 * whose messages show what the server did with the first.
 */
#include <list>
#include <thread>

#include <fmt/format.h>

#include "game_fixture.h"
#include "support/wait_for.h"

namespace piecemeal::server {
namespace {
using namespace std::chrono_literals;
using testing::ElementsAre;

std::string Chat(int _senderID, std::string_view _message) {
  return fmt::format(R"({{"command":"chat_message","message":"{}","sender_user_id":{},}})",
                     _message, _senderID);
}

class Links : public GameFixture {};

TEST_F(Links, CommandsKeepTheirOrderHoweverTheBytesAreCut) {
  SeatAtTable({HOST, PLAYER});
  std::vector<std::string> sent;
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    bytes += Wrap(To::GAME, TABLE, sent.emplace_back(Chat(PLAYER, std::to_string(i)))) + '\0';
  }
  // The pieces grow by one byte each, starting at offsets 0, 1, 3, 6 and so on, so the cuts fall
  // at shifting places within the commands.
  for (size_t at = 0, size = 1; at < bytes.size(); at += size++) {
    Link(PLAYER).Write(bytes.substr(at, size));
    std::this_thread::yield();
  }
  // Draining the sender first makes sure that the server has handled all 300 commands before the
  // host's messages are collected.
  Link(PLAYER).Drain();
  EXPECT_EQ(Link(HOST).Drain(), sent);
}

TEST_F(Links, GarbageEndsOnlyTheLinkThatSentIt) {
  SeatAtTable({HOST});
  for (const std::string& garbage :
       {std::string("GET / HTTP/1.1\r\n\r\n") + '\0', std::string(5000, '[') + '\0',
        std::string("{\"command\":\"\xFF\"}") + '\0', std::string(70'000, 'x')}) {
    Link(PLAYER).JoinGame(TABLE);
    Link(PLAYER).Write(garbage);
    EXPECT_EQ(Link(HOST).Next(), R"({"command":"members","members":[{"id":1,"username":"User 1"},)"
                                 R"({"id":2,"username":"User 2"}]})");
    while (Link(PLAYER).Next()) {
    }
    EXPECT_THAT(Heard(HOST), ElementsAre("members 1"));
    links.erase(PLAYER);
  }

  Link(HOST).Send(R"({"command":"from_a_newer_app",})");
  EXPECT_THAT(Link(HOST).JoinGame(TABLE), testing::HasSubstr("members"));
}

TEST_F(Links, AFailingStoreEndsOnlyTheLinkThatAsked) {
  SeatAtTable({HOST, ADMIN});
  directory.broken = true;
  // PLAYER signs in only here, with the store already failing, so the sign-in has to succeed and
  // the join is what ends the link.
  EXPECT_EQ(Link(PLAYER).JoinGame(TABLE), "");
  Link(ADMIN).Send(Wrap(To::GAME, TABLE, Chat(ADMIN, "still here")));
  EXPECT_EQ(Link(HOST).Next(), Chat(ADMIN, "still here"));
}

TEST_F(Links, AFloodIsSlowedDownAndNothingOfItIsLost) {
  SeatAtTable({PLAYER});
  // A megabyte passes at once; the rest takes a second or two.
  constexpr size_t COUNT = 115;
  // 115 commands of a little over 10,000 bytes make about 1.15 million, so some 150,000 bytes
  // exceed the free megabyte.
  const std::string command = Wrap(To::GAME, TABLE, Chat(PLAYER, std::string(10'000, 'x')));
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < COUNT; ++i) {
    Link(PLAYER).Send(command);
    ASSERT_TRUE(Link(PLAYER).Next());
  }
  EXPECT_GT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(Links, OneAddressGetsOnlySoManyAndGetsThemBack) {
  std::list<RawLink> crowd;
  for (int user = 1; user <= 100; ++user) {
    ASSERT_TRUE(crowd.emplace_back(server.Port()).Connect(user, MemoryDirectory::Phone(user)));
  }
  // The link is a temporary that closes on return, so a try does not keep a place.
  const auto admitted = [&] {
    return RawLink(server.Port()).Connect(101, MemoryDirectory::Phone(101));
  };
  EXPECT_FALSE(admitted());
  crowd.pop_back();
  EXPECT_TRUE(WaitFor(admitted));
}

class UnlimitedLinks : public GameFixture {
 protected:
  UnlimitedLinks() : GameFixture({.rateLimits = false}) {}
};

// PLAYER never reads while up to 2000 chats of 50,000 bytes, 100 MB in all, are sent its way; the
// loop ends early at the roster that shows it gone.
TEST_F(UnlimitedLinks, AReaderThatStallsIsDroppedAndTheOthersPlayOn) {
  SeatAtTable({HOST, PLAYER});
  const std::string chat = Chat(HOST, std::string(50'000, 'x'));
  std::optional<std::string> received = chat;
  for (int i = 0; i < 2000 && received == chat; ++i) {
    Link(HOST).Send(Wrap(To::GAME, TABLE, chat));
    received = Link(HOST).Next();
  }
  EXPECT_EQ(received, R"({"command":"members","members":[{"id":1,"username":"User 1"}]})");
}

TEST(ImpatientServer, HangsUpOnALinkThatNeverSignsInOrFallsSilent) {
  MemoryDirectory directory;
  const GameServer strict({.patience = {.handshake = 10ms}}, directory);
  RawLink loiterer(strict.Port());
  // Commands sent before signing in buy no more time: the link has to close although it keeps
  // talking.
  EXPECT_TRUE(WaitFor([&] { return !loiterer.Send(R"({"command":"request_ping"})"); }));

  const GameServer bored({.patience = {.silence = 10ms}}, directory);
  RawLink silent(bored.Port());
  silent.Connect(HOST, MemoryDirectory::Phone(HOST));
  EXPECT_EQ(silent.Next(), std::nullopt);
}

TEST_F(Links, APortThatIsTakenIsAnError) {
  EXPECT_THROW(GameServer({.port = server.Port()}, directory), std::runtime_error);
}

}  // namespace
}  // namespace piecemeal::server
