#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "server/store/records.h"

namespace piecemeal::server {

/// The accounts and their friend lists. Names and e-mail addresses match in any case.
class Users {
 public:
  explicit Users(Database& _db) : db(_db) {}

  std::optional<User> Find(int _id);
  std::optional<User> FindByName(std::string_view _name);
  std::optional<User> FindByEmail(std::string_view _email);

  /// A user whom another record names, and who therefore exists.
  User Get(int _id);

  /// Makes an account without a password, under a free name such as "Guest 4821".
  User CreateGuest(bool _mayHost, UnixTime _now);

  /// Stores every field of a user that was read in this same transaction.
  void Update(const User& _user);

  /// Friendship is one-sided: these are the people on this user's list, oldest first.
  std::vector<int> FriendsOf(int _userID);

  /// False when the friend is not on the list afterwards: it is full, or the two are one user.
  bool AddFriend(int _userID, int _friendID);
  bool RemoveFriend(int _userID, int _friendID);

 private:
  Database& db;
};

}  // namespace piecemeal::server
