#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/database.h"

namespace piecemeal::server {

/// Who is behind the two identifiers of a request. A device is known by the `Fingerprint` of its
/// client id and a log-in by that of its account id; the identifiers themselves are never stored.
class Logins {
 public:
  explicit Logins(Database& _db) : db(_db) {}

  std::optional<int> UserOfLogin(std::string_view _loginKey);
  std::optional<int> GuestOfDevice(std::string_view _deviceKey);
  void SetGuestOfDevice(std::string_view _deviceKey, int _userID);

  /// From now on no bare client id reaches this user.
  void DetachGuest(int _userID);

  /// Starts a log-in and returns its account id, which cannot be had again.
  std::string Begin(int _userID);

  /// Ends one log-in, and with it the standing of the devices that connected through it.
  void End(int _userID, std::string_view _loginKey);

  /// Ends all of a user's log-ins but one, in the same way.
  void EndOthers(int _userID, std::string_view _keptLoginKey);

  /// The only user whom the game server accepts from this device.
  std::optional<int> ConnectedUser(std::string_view _deviceKey);

  /// `_loginKey` is empty for a guest who came by the bare client id.
  void RecordConnect(std::string_view _deviceKey, int _userID, std::string_view _loginKey);

 private:
  Database& db;
};

}  // namespace piecemeal::server
