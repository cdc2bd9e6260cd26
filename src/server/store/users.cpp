/*
 * Reads and writes accounts and friend lists on the connection it was given. Accounts are loaded
 * through SelectUsers and ReadUser, and Update writes the fields back. Names and e-mail addresses
 * are stored twice: as given, and as a FoldCase key that the lookups compare. No method opens a
 * transaction, so the checks before the inserts in CreateGuest and AddFriend hold only inside a
 * caller's write transaction.
 */
#include "server/store/users.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/secure_random.h"
#include "server/store/text.h"

namespace piecemeal::server {
namespace {

constexpr std::string_view DIGITS = "0123456789";
constexpr std::size_t GUEST_NAME_DIGITS = 4;

// The condition becomes part of the SQL, so it must be fixed text with a ? for each outside value.
std::string SelectUsers(std::string_view _condition) {
  return "SELECT id, name, custom_name, email, password_hash, temporary_hash, temporary_expiry,"
         " admin, may_host, terms_accepted, tutorial_completed, show_stats, rotate_pieces,"
         " allow_auto_sort, show_box, creation_time FROM users WHERE " +
         std::string(_condition);
}

// Each call takes the next column, so the fields must follow the column list of SelectUsers
// exactly. Braces evaluate their initialisers from left to right, which makes this dependable. A
// new column needs its place in both, and in Update if it can change.
User ReadUser(Row& _row) {
  return {.id = _row.Int(),
          .name = _row.Text(),
          .customName = _row.Flag(),
          .email = _row.Text(),
          .passwordHash = _row.Text(),
          .temporaryHash = _row.Text(),
          .temporaryExpiry = _row.Time(),
          .admin = _row.Flag(),
          .mayHost = _row.Flag(),
          .termsAccepted = _row.Flag(),
          .tutorialCompleted = _row.Flag(),
          .showStats = _row.Flag(),
          .lastOptions = {.rotatePieces = _row.Flag(),
                          .allowAutoSort = _row.Flag(),
                          .showBox = _row.Flag()},
          .creationTime = _row.Time()};
}

}  // namespace

std::optional<User> Users::Find(int _id) { return db.One(SelectUsers("id = ?"), {_id}, ReadUser); }

std::optional<User> Users::FindByName(std::string_view _name) {
  return db.One(SelectUsers("name_key = ?"), {FoldCase(_name)}, ReadUser);
}

std::optional<User> Users::FindByEmail(std::string_view _email) {
  return db.One(SelectUsers("email_key = ?"), {FoldCase(_email)}, ReadUser);
}

User Users::Get(int _id) {
  std::optional<User> user = Find(_id);
  if (!user) throw std::out_of_range("there is no user " + std::to_string(_id));
  return *std::move(user);
}

// If "Guest 4821" is taken, the next try may be "Guest 48217". The new row is read back at the
// end, so the result also holds the columns that the insert leaves to the table's defaults.
User Users::CreateGuest(bool _mayHost, UnixTime _now) {
  // Each clash adds a digit, so the names stay short for as long as short ones are plentiful.
  std::string name = "Guest " + SecureRandomText(DIGITS, GUEST_NAME_DIGITS);
  while (FindByName(name)) name += SecureRandomText(DIGITS, 1);
  return Get(
      db.Insert("INSERT INTO users (name, name_key, may_host, creation_time) VALUES (?, ?, ?, ?)",
                {name, FoldCase(name), Bit(_mayHost), _now}));
}

void Users::Update(const User& _user) {
  // An empty e-mail address gets a NULL key, which equals nothing in SQL, so FindByEmail with an
  // empty text finds nobody. The values bind by position, with the id last. The creation time is
  // not written.
  db.Execute(
      "UPDATE users SET name = ?, name_key = ?, custom_name = ?, email = ?,"
      " email_key = NULLIF(?, ''), password_hash = ?, temporary_hash = ?, temporary_expiry = ?,"
      " admin = ?, may_host = ?, terms_accepted = ?, tutorial_completed = ?, show_stats = ?,"
      " rotate_pieces = ?, allow_auto_sort = ?, show_box = ? WHERE id = ?",
      {_user.name, FoldCase(_user.name), Bit(_user.customName), _user.email, FoldCase(_user.email),
       _user.passwordHash, _user.temporaryHash, _user.temporaryExpiry, Bit(_user.admin),
       Bit(_user.mayHost), Bit(_user.termsAccepted), Bit(_user.tutorialCompleted),
       Bit(_user.showStats), Bit(_user.lastOptions.rotatePieces),
       Bit(_user.lastOptions.allowAutoSort), Bit(_user.lastOptions.showBox), _user.id});
}

std::vector<int> Users::FriendsOf(int _userID) {
  return db.All("SELECT friend_id FROM friends WHERE user_id = ? ORDER BY rowid", {_userID},
                &Row::Int);
}

bool Users::AddFriend(int _userID, int _friendID) {
  const std::vector<int> friends = FriendsOf(_userID);
  // Asked before the limit, so adding somebody again succeeds even on a full list and makes no
  // second row.
  if (std::ranges::count(friends, _friendID) > 0) return true;
  if (_userID == _friendID || std::ssize(friends) >= MAX_LIST_LENGTH) return false;
  db.Execute("INSERT INTO friends (user_id, friend_id) VALUES (?, ?)", {_userID, _friendID});
  return true;
}

bool Users::RemoveFriend(int _userID, int _friendID) {
  return db.Execute("DELETE FROM friends WHERE user_id = ? AND friend_id = ?",
                    {_userID, _friendID}) > 0;
}

}  // namespace piecemeal::server
