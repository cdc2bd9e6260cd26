#pragma once

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "server/game/ended_invitations.h"
#include "server/game/event_rules.h"
#include "server/game/flat_object.h"
#include "server/game/game_control.h"
#include "server/game/game_directory.h"
#include "server/game/lobby.h"

namespace piecemeal::server {

/// What the switchboards of one game server share, and the lock that guards it.
struct Commons {
  explicit Commons(Presence& _presence) : lobby(_presence) {}

  /// Held shared while an event is relayed, and exclusive for every change of the rooms.
  std::shared_mutex mutex;
  Lobby lobby;
  EndedInvitations endedInvitations;
};

/// Carries out the apps' commands and the web service's requests. It knows nothing of sockets:
/// each of the game server's threads has one, and they meet in the `Commons`. Relaying, by far the
/// most frequent command, runs on several threads at once.
class Switchboard final : public GameControl {
 public:
  Switchboard(GameDirectory& _directory, Commons& _commons);

  /// Handles one command, given without its framing. Returns the work it caused, in the units of
  /// `Allowance`.
  size_t CommandReceived(Peer& _peer, std::string_view _text);
  /// Must be called before a peer is destroyed.
  void LinkEnded(Peer& _peer) {
    const std::scoped_lock lock(commons.mutex);
    lobby.Leave(_peer);
  }

  /// For each game, the commands relayed to it and the events they became, since the last call.
  /// The balancer's measure of what a game costs its thread. Any thread may ask.
  std::unordered_map<int, uint64_t> TakeWork() {
    const std::scoped_lock lock(workMutex);
    return std::exchange(work, {});
  }

  void SignInsChanged(int _userID) override;
  void PlayerRemoved(int _instanceID, int _userID) override;
  void InvitationEnded(int _instanceID, int _userID) override;
  void Announce(std::string _message) override;

 private:
  void Connect(Peer& _peer);
  void RequestPing(Peer& _peer);
  void JoinGame(Peer& _peer);
  void ExitGame(Peer& _peer);
  void JoinGroup(Peer& _peer);
  void ExitGroup(Peer& _peer);
  void ChangeUsername(Peer& _peer);
  void RequestPlayerCounts(Peer& _peer);
  void SendToGame(Peer& _peer);
  void SendToGroup(Peer& _peer);
  void SendToUser(Peer& _peer);

  /// Reads the envelope's inner event into `event` and returns the recipient's id.
  std::optional<int> OpenEnvelope(Peer& _peer, std::string_view _recipientKey);
  [[nodiscard]] bool MustBeMember() const {
    return command.QuotedInt("must_be_member").value_or(0) != 0;
  }
  void Relay(Peer& _peer, Envelope _envelope, int _recipientID, std::span<Peer* const> _recipients);
  void EndLink(Peer& _peer, std::string_view _lastEvent);

  GameDirectory& directory;
  Commons& commons;
  Lobby& lobby;
  EventRules rules;
  FlatObject command;  ///< The command being handled.
  FlatObject event;    ///< Its inner event, if it is an envelope.
  std::mutex workMutex;
  std::unordered_map<int, uint64_t> work;
};

}  // namespace piecemeal::server
