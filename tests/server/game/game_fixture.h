#pragma once

#include <map>

#include <gmock/gmock.h>

#include "base/json.h"
#include "server/game/game_server.h"
#include "support/relay/memory_directory.h"
#include "support/relay/raw_link.h"

namespace piecemeal::server {

// HOST hosts the instance TABLE and the workshop SEMINAR.
inline constexpr int HOST = 1;
inline constexpr int PLAYER = 2;    ///< Plays at the table and belongs to the seminar.
inline constexpr int ADMIN = 3;     ///< The same, and an administrator.
inline constexpr int ABSENT = 4;    ///< Plays at the table, but is elsewhere now.
inline constexpr int INVITED = 5;   ///< Invited to the table.
inline constexpr int REMOVED = 6;   ///< Removed from the table.
inline constexpr int STRANGER = 7;  ///< Hosts OTHER_TABLE.
inline constexpr int TABLE = 100;
inline constexpr int OTHER_TABLE = 101;
inline constexpr int SEMINAR = 200;

inline constexpr std::string_view MUST_BE_MEMBER = R"("must_be_member":1,)";

/// A game server on loopback, and a small cast of users.
class GameFixture : public testing::Test {
 protected:
  explicit GameFixture(const GameServerOptions& _options = {}) : server(_options, directory) {
    directory.admin = ADMIN;
    directory.SetInstance(HOST, TABLE, {.host = true, .player = true});
    for (const int user : {PLAYER, ADMIN, ABSENT})
      directory.SetInstance(user, TABLE, {.player = true});
    directory.SetInstance(INVITED, TABLE, {.invited = true});
    directory.SetInstance(REMOVED, TABLE, {.blocked = true});
    directory.SetInstance(STRANGER, OTHER_TABLE, {.host = true, .player = true});
    directory.SetWorkshop(HOST, SEMINAR, {.host = true, .member = true});
    for (const int user : {PLAYER, ADMIN}) directory.SetWorkshop(user, SEMINAR, {.member = true});
  }

  /// The user's link, which is made at first use.
  RawLink& Link(int _userID) {
    const auto [link, added] = links.try_emplace(_userID, server.Port());
    if (added) EXPECT_TRUE(link->second.Connect(_userID, MemoryDirectory::Phone(_userID)));
    return link->second;
  }

  void Settle() {
    for (auto& [userID, link] : links) link.Drain();
  }

  void SeatAtTable(std::initializer_list<int> _users) {
    for (const int user : _users) Link(user).JoinGame(TABLE);
    Settle();
  }

  /// What the user has received since the last look, in short: the name of each event, and for a
  /// roster its ids, with a star for a member who is in a game.
  std::vector<std::string> Heard(int _userID) {
    std::vector<std::string> heard;
    for (const std::string& text : Link(_userID).Drain()) {
      const Json event = Json::Parse(text).value();
      std::string& line = heard.emplace_back(event["command"].Utf8());
      for (const Json& member : event["members"].Items()) {
        line += " " + member["id"].Utf8() + (member["in_game"].Bool() ? "*" : "");
      }
    }
    return heard;
  }

  MemoryDirectory directory;
  GameServer server;
  std::map<int, RawLink> links;
};

}  // namespace piecemeal::server
