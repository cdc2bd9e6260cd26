/*
 * Answers each question with one Read on the store, so the facts in an answer come from a single
 * snapshot. Nothing is kept between calls, so a committed change shows in the next answer. Unknown
 * ids are not an error here: an unknown user has no name and is no admin, and an unknown instance
 * or workshop has no host.
 */
#include "server/store_directory.h"

#include "server/store/secrets.h"
#include "server/store/store.h"

namespace piecemeal::server {

bool StoreDirectory::IsSignedIn(std::string_view _clientID, int _userID) {
  // Logins are looked up by fingerprint, so the client id is hashed first. The user found must
  // also be the one claimed.
  return store.Read(
      [&](Tables& _db) { return _db.logins.ConnectedUser(Fingerprint(_clientID)) == _userID; });
}

std::optional<std::string> StoreDirectory::Username(int _userID) {
  const auto user = store.Read([&](Tables& _db) { return _db.users.Find(_userID); });
  if (!user) return std::nullopt;
  return user->name;
}

bool StoreDirectory::IsAdmin(int _userID) {
  const auto user = store.Read([&](Tables& _db) { return _db.users.Find(_userID); });
  return user && user->admin;
}

InstanceStanding StoreDirectory::StandingInInstance(int _userID, int _instanceID) {
  return store.Read([&](Tables& _db) {
    const std::optional<Instance> instance = _db.instances.Find(_instanceID);
    // A seat has a single standing, so at most one of player, invited and blocked is true. Whether
    // the user is the host is decided apart from it.
    const Standing standing = _db.instances.SeatOf(_instanceID, _userID).standing;
    return InstanceStanding{.host = instance && instance->hostID == _userID,
                            .player = standing == Standing::Player,
                            .invited = standing == Standing::Invited,
                            .blocked = standing == Standing::Blocked};
  });
}

WorkshopStanding StoreDirectory::StandingInWorkshop(int _userID, int _workshopID) {
  return store.Read([&](Tables& _db) {
    const std::optional<Workshop> workshop = _db.workshops.Find(_workshopID);
    return WorkshopStanding{.host = workshop && workshop->hostID == _userID,
                            .member = _db.workshops.IsMember(_workshopID, _userID)};
  });
}

bool StoreDirectory::PlaysInstanceOf(int _userID, int _hostID) {
  return store.Read([&](Tables& _db) { return _db.instances.PlaysWithHost(_userID, _hostID); });
}

}  // namespace piecemeal::server
