#include <deque>
#include <numeric>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/json.h"
#include "server/game/game_server.h"
#include "support/relay/memory_directory.h"
#include "support/relay/raw_link.h"

namespace piecemeal::server {
namespace {
using testing::ElementsAre;

constexpr int ROOMS = 4;
constexpr int SEATS = 4;
constexpr int FIRST_ROOM = 100;
constexpr int MOVES = 60;

std::string Move(int _senderID, int _roomID, int _number) {
  return Wrap(To::GAME, _roomID,
              fmt::format(R"({{"command":"move","sender_user_id":{},"puzzle_instance_id":{},)"
                          R"("object":"{}",}})",
                          _senderID, _roomID, _number),
              fmt::format(R"("exclude_user_id":{},"must_be_member":1,)", _senderID));
}

/// Sixteen players at four tables, each table on a thread of its own, whose threads relay at once
/// or in turns of the length given.
class SeveralThreads : public testing::TestWithParam<std::chrono::microseconds> {
 protected:
  SeveralThreads() {
    for (int user = 1; user <= ROOMS * SEATS; ++user) {
      for (int room = FIRST_ROOM; room < FIRST_ROOM + ROOMS; ++room)
        directory.SetInstance(user, room, {.player = true});
      RawLink& link = links.emplace_back(server.Port());
      EXPECT_TRUE(link.Connect(user, MemoryDirectory::Phone(user)));
      EXPECT_THAT(link.JoinGame(RoomOf(user)), testing::HasSubstr("members"));
    }
    // The server forgets where an empty game was put, so the tables are placed once they have
    // players, who follow at their next read: the ping of `Drain`, answered from the new thread.
    for (int room = 0; room < ROOMS; ++room) server.PlaceGame(FIRST_ROOM + room, room);
    for (RawLink& link : links) link.Drain();
    EXPECT_THAT(server.LinksPerThread(), ElementsAre(SEATS, SEATS, SEATS, SEATS));
  }

  static int RoomOf(int _userID) { return FIRST_ROOM + ((_userID - 1) / SEATS); }
  RawLink& Link(int _userID) { return links[static_cast<size_t>(_userID - 1)]; }

  /// The senders and numbers of the next `_count` moves that reach the user, by sender.
  std::map<int, std::vector<int>> MovesBySender(int _userID, int _count) {
    std::map<int, std::vector<int>> bySender;
    for (const auto [sender, number] : Moves(_userID, _count)) bySender[sender].push_back(number);
    return bySender;
  }

  /// The senders and numbers of the next `_count` moves that reach the user.
  std::vector<std::pair<int, int>> Moves(int _userID, int _count) {
    std::vector<std::pair<int, int>> moves;
    while (std::ssize(moves) < _count) {
      const Json event = Json::Parse(Link(_userID).Next().value_or("{}")).value();
      if (event["command"].Utf8() == "move") {
        moves.emplace_back(event["sender_user_id"].Int(), std::stoi(event["object"].Utf8()));
      }
    }
    return moves;
  }

  MemoryDirectory directory;
  GameServer server{{.threads = ROOMS, .turn = GetParam(), .balance = BalancerLimits::Still()},
                    directory};
  std::deque<RawLink> links;
};

INSTANTIATE_TEST_SUITE_P(Turns, SeveralThreads,
                         testing::Values(std::chrono::microseconds(0), GameServerOptions().turn));

TEST_P(SeveralThreads, EveryTableHearsAllItsMovesInOrderAndNoOtherTables) {
  for (int number = 0; number < MOVES; ++number) {
    for (int user = 1; user <= ROOMS * SEATS; ++user)
      Link(user).Send(Move(user, RoomOf(user), number));
  }
  for (int user = 1; user <= ROOMS * SEATS; ++user) {
    const std::map<int, std::vector<int>> bySender = MovesBySender(user, (SEATS - 1) * MOVES);
    EXPECT_EQ(bySender.size(), SEATS - 1);
    for (const auto& [sender, numbers] : bySender) {
      EXPECT_EQ(RoomOf(sender), RoomOf(user));
      EXPECT_TRUE(std::ranges::is_sorted(numbers) && numbers.size() == MOVES) << sender;
    }
  }
}

TEST_P(SeveralThreads, APlayerWhoChangesTablesTakesItsMovesAlongAndHearsTheNewTable) {
  const int mover = 1;
  const int oldRoom = RoomOf(mover);
  const int newRoom = RoomOf(SEATS + 1);
  // Moves that others sent just before the change must not overtake it or go missing.
  for (int number = 0; number < MOVES; ++number)
    Link(SEATS + 1).Send(Move(SEATS + 1, newRoom, number));
  Link(mover).JoinGame(newRoom);
  for (int number = 0; number < MOVES; ++number) Link(mover).Send(Move(mover, newRoom, number));
  Link(mover).Send(Move(mover, oldRoom, MOVES));

  for (int user = SEATS + 2; user <= 2 * SEATS; ++user) {
    std::vector<int> fromMover;
    for (const auto [sender, number] : Moves(user, 2 * MOVES)) {
      if (sender == mover) fromMover.push_back(number);
    }
    EXPECT_EQ(fromMover.size(), MOVES);
    EXPECT_TRUE(std::ranges::is_sorted(fromMover));
  }
  // Its commands are handled in order, so by the answer to a ping all of them have been.
  Link(mover).Drain();
  for (int user = mover + 1; user <= SEATS; ++user) {
    std::vector<std::string> heard;
    for (const std::string& event : Link(user).Drain())
      heard.push_back(Json::Parse(event).value()["command"].Utf8());
    EXPECT_THAT(heard, ElementsAre("members")) << "from the old table, only its new roster";
  }
}

TEST_P(SeveralThreads, ATableMovedToAnotherThreadMidStreamHearsEveryMoveOnceAndInOrder) {
  const int room = FIRST_ROOM;
  // The table's links follow one by one, so for a while its moves cross between two threads, and
  // the thread that it joins is busy with a table of its own.
  for (int number = 0; number < MOVES; ++number) {
    if (number == MOVES / 2) server.PlaceGame(room, 1);
    for (int user = 1; user <= 2 * SEATS; ++user) Link(user).Send(Move(user, RoomOf(user), number));
  }
  std::vector<int> all(MOVES);
  std::iota(all.begin(), all.end(), 0);
  for (int user = 1; user <= 2 * SEATS; ++user) {
    const std::map<int, std::vector<int>> bySender = MovesBySender(user, (SEATS - 1) * MOVES);
    EXPECT_EQ(bySender.size(), SEATS - 1) << user;
    for (const auto& [sender, numbers] : bySender) {
      EXPECT_EQ(RoomOf(sender), RoomOf(user));
      EXPECT_EQ(numbers, all) << "from " << sender << " to " << user;
    }
    for (const std::string& event : Link(user).Drain())
      EXPECT_THAT(event, testing::Not(testing::HasSubstr("move"))) << "a move came twice";
  }
  EXPECT_THAT(server.LinksPerThread(), ElementsAre(0, 2 * SEATS, SEATS, SEATS));
}

/// Waits, a few seconds at most, until the server has placed as many games as given.
bool PlacesCome(const GameServer& _server, size_t _games) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (_server.PlacedGames() != _games && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return _server.PlacedGames() == _games;
}

class Places : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Threads, Places, testing::Values(1, ROOMS));

TEST_P(Places, AGameIsForgottenOnceItsLastPlayerHasLeftIt) {
  MemoryDirectory directory;
  GameServer server({.threads = GetParam()}, directory);
  std::deque<RawLink> links;
  for (int user = 1; user <= 2; ++user) {
    directory.SetInstance(user, FIRST_ROOM + user, {.player = true});
    RawLink& link = links.emplace_back(server.Port());
    ASSERT_TRUE(link.Connect(user, MemoryDirectory::Phone(user)));
    link.JoinGame(FIRST_ROOM + user);
  }
  EXPECT_EQ(server.PlacedGames(), 2);
  links.front().Send(R"({"command":"exit_game",})");
  EXPECT_TRUE(PlacesCome(server, 1)) << "one left the game";
  links.pop_back();
  EXPECT_TRUE(PlacesCome(server, 0)) << "one closed the link";
}

}  // namespace
}  // namespace piecemeal::server
