/*
 * Maps hashed keys to users in two tables: logins for account ids, devices for client ids. Begin
 * adds a log-in, RecordConnect notes its key on the device, and End and EndOthers use that note to
 * cut off the devices together with the log-in.
 */
#include "server/store/logins.h"

#include "server/store/secrets.h"

namespace piecemeal::server {

std::optional<int> Logins::UserOfLogin(std::string_view _loginKey) {
  return db.One("SELECT user_id FROM logins WHERE key = ?", {_loginKey}, &Row::Int);
}

std::optional<int> Logins::GuestOfDevice(std::string_view _deviceKey) {
  return db.One("SELECT guest_id FROM devices WHERE key = ? AND guest_id NOT NULL", {_deviceKey},
                &Row::Int);
}

void Logins::SetGuestOfDevice(std::string_view _deviceKey, int _userID) {
  db.Execute(
      "INSERT INTO devices (key, guest_id) VALUES (?1, ?2) ON CONFLICT DO UPDATE SET guest_id = ?2",
      {_deviceKey, _userID});
}

void Logins::DetachGuest(int _userID) {
  db.Execute("UPDATE devices SET guest_id = NULL WHERE guest_id = ?", {_userID});
}

// Only the fingerprint is stored, so UserOfLogin must be given the Fingerprint of the returned
// value and not the value itself.
std::string Logins::Begin(int _userID) {
  std::string accountID = RandomToken();
  db.Execute("INSERT INTO logins (key, user_id) VALUES (?, ?)", {Fingerprint(accountID), _userID});
  return accountID;
}

// The key is compared as well, so a device that has since connected through another log-in keeps
// its user.
void Logins::End(int _userID, std::string_view _loginKey) {
  db.Execute("DELETE FROM logins WHERE key = ?", {_loginKey});
  db.Execute(
      "UPDATE devices SET connected_user_id = NULL"
      " WHERE connected_user_id = ? AND connected_login_key = ?",
      {_userID, _loginKey});
}

void Logins::EndOthers(int _userID, std::string_view _keptLoginKey) {
  db.Execute("DELETE FROM logins WHERE user_id = ? AND key != ?", {_userID, _keptLoginKey});
  db.Execute(
      "UPDATE devices SET connected_user_id = NULL"
      " WHERE connected_user_id = ? AND connected_login_key != ?",
      {_userID, _keptLoginKey});
}

std::optional<int> Logins::ConnectedUser(std::string_view _deviceKey) {
  return db.One(
      "SELECT connected_user_id FROM devices WHERE key = ? AND connected_user_id NOT NULL",
      {_deviceKey}, &Row::Int);
}

// The WHERE skips the write when nothing changed. It needs IS NOT because End leaves the user
// NULL, and comparing NULL with != would never be true.
void Logins::RecordConnect(std::string_view _deviceKey, int _userID, std::string_view _loginKey) {
  db.Execute(
      "INSERT INTO devices (key, connected_user_id, connected_login_key) VALUES (?1, ?2, ?3)"
      " ON CONFLICT DO UPDATE SET connected_user_id = ?2, connected_login_key = ?3"
      " WHERE connected_user_id IS NOT ?2 OR connected_login_key != ?3",
      {_deviceKey, _userID, _loginKey});
}

}  // namespace piecemeal::server
