/*
 * Keeps one table of signed-in users and two of rooms, one for games and one for groups, all
 * holding plain pointers to peers that they do not own, so a peer must leave before it is
 * destroyed. A change first edits the room and the peer's own whereabouts, then copies these to
 * the presence board, and last sends rosters, which are built from the tables as they then stand.
 * Nothing here takes a lock on the tables.
 */
#include "server/game/lobby.h"

#include <utility>

#include "server/game/server_events.h"

namespace piecemeal::server {

void Lobby::Enter(Peer& _peer) {
  _peer.signedIn = true;
  // An entry that already exists would stay, and the new peer would not be found.
  users.emplace(_peer.userID, &_peer);
  Publish(_peer);
}

void Lobby::Leave(Peer& _peer) {
  if (!_peer.signedIn.exchange(false)) return;
  users.erase(_peer.userID);
  presence.Remove(_peer.userID);
  SendGameRoster(TakeOut(games, _peer.whereabouts.gameID, _peer));
  SendGroupRoster(TakeOut(groups, _peer.whereabouts.groupID, _peer));
}

void Lobby::JoinGame(Peer& _peer, int _gameID) {
  if (_peer.whereabouts.gameID == _gameID) {
    _peer.Send(MembersEvent(Game(_gameID)));
    return;
  }
  const std::optional<int> left = TakeOut(games, _peer.whereabouts.gameID, _peer);
  _peer.whereabouts.gameID = _gameID;
  games[_gameID].push_back(&_peer);
  Publish(_peer);

  SendGameRoster(left);
  // A joining app stops waiting at the first roster of either kind, so the game's goes first.
  SendGameRoster(_gameID);
  // The group roster tells only whether a member is in some game. Moving from game 3 to game 5
  // leaves that true, so the group hears only of a peer that was in none.
  if (!left) SendGroupRoster(_peer.whereabouts.groupID);
}

void Lobby::ExitGame(Peer& _peer) {
  const std::optional<int> left = TakeOut(games, _peer.whereabouts.gameID, _peer);
  if (!left) return;
  Publish(_peer);
  SendGameRoster(left);
  SendGroupRoster(_peer.whereabouts.groupID);
}

void Lobby::JoinGroup(Peer& _peer, int _groupID) {
  if (_peer.whereabouts.groupID == _groupID) {
    _peer.Send(GroupMembersEvent(Group(_groupID)));
    return;
  }
  // Sends the old group its roster before the new room is touched, and sends nothing if there was
  // no group.
  ExitGroup(_peer);
  _peer.whereabouts.groupID = _groupID;
  groups[_groupID].push_back(&_peer);
  Publish(_peer);
  SendGroupRoster(_groupID);
}

void Lobby::ExitGroup(Peer& _peer) {
  const std::optional<int> left = TakeOut(groups, _peer.whereabouts.groupID, _peer);
  Publish(_peer);
  SendGroupRoster(left);
}

void Lobby::Rename(Peer& _peer, std::string _username) {
  if (_peer.username == _username) return;
  _peer.username = std::move(_username);
  // Presence holds no usernames, so it needs no update.
  SendGameRoster(_peer.whereabouts.gameID);
  SendGroupRoster(_peer.whereabouts.groupID);
}

Peer* Lobby::Find(int _userID) const {
  const auto found = users.find(_userID);
  return found == users.end() ? nullptr : found->second;
}

void Lobby::SendToEverybody(std::string_view _event) const {
  for (const auto& [userID, peer] : users) peer->Send(_event);
}

std::span<Peer* const> Lobby::Members(const Rooms& _rooms, int _roomID) {
  const auto found = _rooms.find(_roomID);
  return found == _rooms.end() ? std::span<Peer* const>() : found->second;
}

// Relies on a set `_roomID` meaning that the room exists and lists the peer, since the look-up is
// not checked.
std::optional<int> Lobby::TakeOut(Rooms& _rooms, std::optional<int>& _roomID, Peer& _peer) {
  if (_roomID) {
    const auto room = _rooms.find(*_roomID);
    std::erase(room->second, &_peer);
    // An erased room reads as an empty span.
    if (room->second.empty()) _rooms.erase(room);
  }
  return std::exchange(_roomID, std::nullopt);
}

void Lobby::Publish(const Peer& _peer) {
  presence.Set(_peer.userID, _peer.clientID, _peer.whereabouts);
}

void Lobby::SendGameRoster(std::optional<int> _gameID) const {
  if (!_gameID) return;
  const std::string roster = MembersEvent(Game(*_gameID));
  for (Peer* member : Game(*_gameID)) member->Send(roster);
}

void Lobby::SendGroupRoster(std::optional<int> _groupID) const {
  if (!_groupID) return;
  const std::string roster = GroupMembersEvent(Group(*_groupID));
  for (Peer* member : Group(*_groupID)) member->Send(roster);
}

}  // namespace piecemeal::server
