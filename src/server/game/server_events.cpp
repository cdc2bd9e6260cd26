/*
 * Turns the state of rooms and other news into JSON text, in which "command" names the kind of
 * event. The functions keep no state and send nothing.
 */
#include "server/game/server_events.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace piecemeal::server {
namespace json = boost::json;

// Members keep the order of the span; an empty one gives an empty array.
std::string MembersEvent(std::span<Peer* const> _members) {
  json::array members;
  for (const Peer* member : _members) {
    members.push_back(json::object{{"id", member->userID}, {"username", member->username}});
  }
  return json::serialize(json::object{{"command", "members"}, {"members", std::move(members)}});
}

// A member's entry changes when it enters its first game or leaves its last, but not when it
// switches games.
std::string GroupMembersEvent(std::span<Peer* const> _members) {
  json::array members;
  for (const Peer* member : _members) {
    members.push_back(json::object{{"id", member->userID},
                                   {"username", member->username},
                                   {"in_game", member->whereabouts.gameID.has_value()}});
  }
  return json::serialize(
      json::object{{"command", "group_members"}, {"members", std::move(members)}});
}

std::string PlayerCountsEvent(const std::map<int, size_t>& _playersByGame) {
  json::object counts;
  // JSON keys must be strings: two players in game 7 become "7":2.
  for (const auto& [gameID, players] : _playersByGame) counts[std::to_string(gameID)] = players;
  return json::serialize(json::object{{"command", "player_counts"}, {"counts", std::move(counts)}});
}

std::string AnnouncementEvent(std::string_view _message) {
  return json::serialize(json::object{{"command", "announcement"}, {"message", _message}});
}

}  // namespace piecemeal::server
