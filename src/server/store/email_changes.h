#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/database.h"

namespace piecemeal::server {

/// A change of an account's address, asked for or made.
struct EmailChange {
  int id = 0;
  int userID = 0;
  std::string oldEmail;
  std::string newEmail;
  bool confirmed = false;
};

/// The changes of address of the accounts that have a password, kept for as long as they can be
/// confirmed or undone. Each token is known here only by its `Fingerprint`, and works once.
class EmailChanges {
 public:
  explicit EmailChanges(Database& _db) : db(_db) {}

  /// Records a change that waits for the token behind `_confirmKey`. It replaces the user's
  /// earlier one that still waits, so that only the newest link works.
  void Ask(const EmailChange& _change, std::string_view _confirmKey, std::string_view _undoKey,
           UnixTime _now);

  /// The waiting change of this token, if it was asked for at `_since` or later.
  std::optional<EmailChange> FindToConfirm(std::string_view _confirmKey, UnixTime _since);
  /// Spends the token, and marks the change as made.
  void Confirm(int _id, UnixTime _now);

  /// The change of this token, made or not, if it was asked for at `_since` or later.
  std::optional<EmailChange> FindToUndo(std::string_view _undoKey, UnixTime _since);

  /// The address that the user had before the first change made at `_since` or later; nothing when
  /// no change was made since then.
  std::optional<std::string> AddressBefore(int _userID, UnixTime _since);

  /// Forgets every change of the user, which spends all their tokens.
  void Forget(int _userID);

 private:
  Database& db;
};

}  // namespace piecemeal::server
