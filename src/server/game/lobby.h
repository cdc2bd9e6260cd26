#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "server/game/peer.h"
#include "server/game/presence.h"

namespace piecemeal::server {

/// Who is connected and who is in which game and group. Every change is sent to those whom it
/// concerns as a fresh roster. It asks for no rights: callers have done that.
class Lobby {
 public:
  explicit Lobby(Presence& _presence) : presence(_presence) {}

  /// The user must not have a link yet.
  void Enter(Peer& _peer);
  /// Takes the peer out of its game, its group and the lobby. Does nothing a second time.
  void Leave(Peer& _peer);

  void JoinGame(Peer& _peer, int _gameID);
  void ExitGame(Peer& _peer);
  void JoinGroup(Peer& _peer, int _groupID);
  void ExitGroup(Peer& _peer);
  void Rename(Peer& _peer, std::string _username);

  [[nodiscard]] Peer* Find(int _userID) const;
  /// In the order of joining. Valid until the next change.
  [[nodiscard]] std::span<Peer* const> Game(int _gameID) const { return Members(games, _gameID); }
  [[nodiscard]] std::span<Peer* const> Group(int _groupID) const {
    return Members(groups, _groupID);
  }
  void SendToEverybody(std::string_view _event) const;

 private:
  using Rooms = std::unordered_map<int, std::vector<Peer*>>;

  static std::span<Peer* const> Members(const Rooms& _rooms, int _roomID);
  /// Empties `_roomID` and returns what it held.
  static std::optional<int> TakeOut(Rooms& _rooms, std::optional<int>& _roomID, Peer& _peer);

  void Publish(const Peer& _peer);
  void SendGameRoster(std::optional<int> _gameID) const;
  void SendGroupRoster(std::optional<int> _groupID) const;

  Presence& presence;
  std::unordered_map<int, Peer*> users;
  Rooms games;
  Rooms groups;
};

}  // namespace piecemeal::server
