#pragma once

#include <string>

namespace piecemeal::server {

/// What the web service and the operator can ask of the game server.
///
/// Any thread may call, and no call waits. Call after the change is committed and before the web
/// reply goes out: it then takes effect ahead of whatever an app sends on reading that reply.
class GameControl {
 public:
  virtual ~GameControl() = default;

  /// Some log-in of this user has ended. The user's link is closed unless its device is still
  /// signed in.
  virtual void SignInsChanged(int _userID) = 0;
  /// The host removed a player, who leaves the game and its voice channel at once.
  virtual void PlayerRemoved(int _instanceID, int _userID) = 0;
  /// An invitation was cancelled or declined. The store forgets it, but the apps are about to
  /// tell each other.
  virtual void InvitationEnded(int _instanceID, int _userID) = 0;
  /// Sends a text, or one of the `svr_announce_…` codes, to every connected app.
  virtual void Announce(std::string _message) = 0;
};

}  // namespace piecemeal::server
