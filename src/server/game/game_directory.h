#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace piecemeal::server {

/// How one user stands to one puzzle instance. All false for an instance that does not exist.
struct InstanceStanding {
  bool host = false;
  bool player = false;  ///< True for the host too.
  bool invited = false;
  bool blocked = false;  ///< Removed by the host and not invited since.
};

/// How one user stands to one workshop. All false for a workshop that does not exist.
struct WorkshopStanding {
  bool host = false;
  bool member = false;  ///< True for the host too.
};

/// What the game server asks of the store.
///
/// Calls come from the threads that relay everybody's moves, several at once, so none may wait
/// for a write to reach the disk. A call may throw; that ends the link whose command led to it.
class GameDirectory {
 public:
  virtual ~GameDirectory() = default;

  /// Whether the device last connected to the web service as this user, under a log-in that
  /// still holds.
  virtual bool IsSignedIn(std::string_view _clientID, int _userID) = 0;
  virtual std::optional<std::string> Username(int _userID) = 0;
  virtual bool IsAdmin(int _userID) = 0;
  virtual InstanceStanding StandingInInstance(int _userID, int _instanceID) = 0;
  virtual WorkshopStanding StandingInWorkshop(int _userID, int _workshopID) = 0;
  /// Whether the user is a player of any instance that `_hostID` hosts.
  virtual bool PlaysInstanceOf(int _userID, int _hostID) = 0;
};

}  // namespace piecemeal::server
