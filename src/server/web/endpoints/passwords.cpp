#include "server/game/game_control.h"
#include "server/store/secrets.h"
#include "server/store/text.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

// Hashing is slow, so it happens between transactions. Each endpoint here therefore looks at the
// account again once it is the writer.

namespace piecemeal::server {
namespace {

constexpr int MIN_PASSWORD_LENGTH = 8;
constexpr int MAX_PASSWORD_LENGTH = 20;

std::string HashOfNewPassword(const Call& _call, std::string_view _field) {
  const std::string password = _call.Text(_field, MAX_PASSWORD_LENGTH);
  if (LengthInUnits(password) < MIN_PASSWORD_LENGTH) throw Invalid(_field);
  _call.Spend(Limit::PasswordsHashed);
  return HashPassword(password);
}

/// The device that a log-in comes from, known by its client id; empty when it gave none.
std::string DeviceKeyOf(const Call& _call) {
  const std::string_view clientID = _call.Bytes("unique_id");
  return clientID.empty() ? "" : Fingerprint(clientID);
}

/// Returns the hash that the field matches: the password's, or a current temporary password's.
/// A device that has proved the password before guesses as itself at its address, anybody else as
/// their address, so that the owner's own device gets in while others guess from wherever the
/// owner is. A client id travels as openly as an account id, so whoever learns it still guesses
/// only as that device where they are, not where the owner is.
std::string ProvePassword(const Call& _call, const User& _user, std::string_view _field,
                          const std::string& _deviceKey) {
  const std::string account = std::to_string(_user.id);
  const bool known = !_deviceKey.empty() && _call.limiter.Recognises(account, _deviceKey);
  const std::string guesser =
      known ? "device " + _deviceKey + " at " + _call.request.origin : _call.request.origin;
  _call.Spend(Limit::PasswordsHashed);
  _call.Spend(Limit::PasswordsTried);
  if (!_call.limiter.TakeGuess(account, guesser)) {
    throw Refusal("too_many_attempts", HttpStatus::TooManyRequests);
  }
  const std::string temporaryHash = _call.now < _user.temporaryExpiry ? _user.temporaryHash : "";
  for (const std::string& hash : {_user.passwordHash, temporaryHash}) {
    if (!PasswordMatches(_call.Bytes(_field), hash)) continue;
    _call.limiter.Refund(Limit::PasswordsTried, _call.request.origin);
    _call.limiter.RefundGuess(account, guesser);
    if (!_deviceKey.empty()) _call.limiter.Recognise(account, _deviceKey);
    return hash;
  }
  throw Refusal("incorrect_password");
}

/// The account as it is now, provided that the proof is still good.
User StillProven(Tables& _db, int _userID, const std::string& _provenHash) {
  User user = _db.users.Get(_userID);
  Require(_provenHash == user.passwordHash || _provenHash == user.temporaryHash,
          "incorrect_password");
  return user;
}

/// Whoever got in with an earlier password, or with none, is out.
void ReplacePassword(Tables& _db, User _user, std::string _hash, std::string_view _keptLoginKey) {
  _user.passwordHash = std::move(_hash);
  _user.temporaryHash.clear();
  _db.users.Update(_user);
  _db.logins.EndOthers(_user.id, _keptLoginKey);
}

Reply WithAccountID(const std::string& _accountID) {
  return Reply::Success().Text("account_id", _accountID);
}

}  // namespace

Reply LogIn(const Call& _call) {
  const User user = _call.store.Read([&](Tables& _db) {
    const std::string_view name = _call.Bytes("username");
    const std::optional<User> byEmail = _db.users.FindByEmail(name);
    if (byEmail && byEmail->HasPassword()) return *byEmail;
    return Found(_db.users.FindByName(name), "username_not_found");
  });
  const std::string provenHash = ProvePassword(_call, user, "password", DeviceKeyOf(_call));

  const std::string accountID = _call.store.Write([&](Tables& _db) {
    const User current = StillProven(_db, user.id, provenHash);
    std::string id = _db.logins.Begin(user.id);
    if (provenHash == current.temporaryHash) {
      ReplacePassword(_db, current, provenHash, Fingerprint(id));
    }
    return id;
  });
  _call.game.SignInsChanged(user.id);
  return WithAccountID(accountID);
}

Reply LogOut(const Call& _call) {
  const Identity caller = _call.Identify();
  _call.Spend(Limit::NewGuests);
  const std::string accountID = _call.store.Write([&](Tables& _db) {
    _db.logins.End(caller.user.id, caller.loginKey);
    const User guest = _db.users.CreateGuest(_call.settings.newAccountsMayHost, _call.now);
    _db.logins.SetGuestOfDevice(caller.deviceKey, guest.id);
    return _db.logins.Begin(guest.id);
  });
  _call.game.SignInsChanged(caller.user.id);
  return WithAccountID(accountID);
}

Reply CreatePassword(const Call& _call) {
  const Identity caller = _call.Identify();
  const std::string email = EmailField(_call);
  const std::string hash = HashOfNewPassword(_call, "password");

  const std::string accountID = _call.store.Write([&](Tables& _db) {
    User user = _db.users.Get(caller.user.id);
    Require(!user.HasPassword(), "password_already_created");
    RequireFreeEmail(_db, email, user.id);
    user.email = email;
    std::string id = _db.logins.Begin(user.id);
    // The app stays connected, so its link has to pass to the new log-in before the old ones end.
    _db.logins.RecordConnect(caller.deviceKey, user.id, Fingerprint(id));
    _db.logins.DetachGuest(user.id);
    ReplacePassword(_db, user, hash, Fingerprint(id));
    return id;
  });
  _call.limiter.Recognise(std::to_string(caller.user.id), caller.deviceKey);
  _call.game.SignInsChanged(caller.user.id);
  return WithAccountID(accountID);
}

Reply ChangePassword(const Call& _call) {
  const Identity caller = _call.Identify();
  const std::string provenHash =
      ProvePassword(_call, caller.user, "cur_password", caller.deviceKey);
  const std::string hash = HashOfNewPassword(_call, "new_password");
  _call.store.Write([&](Tables& _db) {
    ReplacePassword(_db, StillProven(_db, caller.user.id, provenHash), hash, caller.loginKey);
  });
  _call.game.SignInsChanged(caller.user.id);
  return Reply::Success();
}

}  // namespace piecemeal::server
