/*
 * Keeps one row for each change of address. A row starts out waiting, with a negative
 * confirm_time; Confirm gives it a real time, and Forget deletes it.
 */
#include "server/store/email_changes.h"

namespace piecemeal::server {
namespace {

constexpr std::string_view SELECT_CHANGES =
    "SELECT id, user_id, old_email, new_email, confirm_time >= 0 FROM email_changes WHERE ";

// Braced initialisers run from left to right and each call takes the next column, so this order
// must match SELECT_CHANGES.
EmailChange ReadChange(Row& _row) {
  return {.id = _row.Int(),
          .userID = _row.Int(),
          .oldEmail = _row.Text(),
          .newEmail = _row.Text(),
          .confirmed = _row.Flag()};
}

}  // namespace

void EmailChanges::Ask(const EmailChange& _change, std::string_view _confirmKey,
                       std::string_view _undoKey, UnixTime _now) {
  // Only waiting rows go. Changes already made stay, so that they can still be undone.
  db.Execute("DELETE FROM email_changes WHERE user_id = ? AND confirm_time < 0", {_change.userID});
  db.Execute(
      "INSERT INTO email_changes (user_id, old_email, new_email, confirm_key, undo_key,"
      " request_time) VALUES (?, ?, ?, ?, ?, ?)",
      {_change.userID, _change.oldEmail, _change.newEmail, _confirmKey, _undoKey, _now});
}

std::optional<EmailChange> EmailChanges::FindToConfirm(std::string_view _confirmKey,
                                                       UnixTime _since) {
  return db.One(
      std::string(SELECT_CHANGES) + "confirm_key = ? AND confirm_time < 0 AND request_time >= ?",
      {_confirmKey, _since}, ReadChange);
}

void EmailChanges::Confirm(int _id, UnixTime _now) {
  // The undo key is left alone, so FindToUndo still finds the change.
  db.Execute("UPDATE email_changes SET confirm_key = '', confirm_time = ? WHERE id = ?",
             {_now, _id});
}

std::optional<EmailChange> EmailChanges::FindToUndo(std::string_view _undoKey, UnixTime _since) {
  return db.One(std::string(SELECT_CHANGES) + "undo_key = ? AND request_time >= ?",
                {_undoKey, _since}, ReadChange);
}

std::optional<std::string> EmailChanges::AddressBefore(int _userID, UnixTime _since) {
  // With A changed to B at 100 and B to C at 200, a _since of 50 gives A and 150 gives B. The id
  // settles changes made in the same second.
  return db.One(
      "SELECT old_email FROM email_changes WHERE user_id = ? AND confirm_time >= ?"
      " ORDER BY confirm_time, id LIMIT 1",
      {_userID, _since}, &Row::Text);
}

void EmailChanges::Forget(int _userID) {
  db.Execute("DELETE FROM email_changes WHERE user_id = ?", {_userID});
}

}  // namespace piecemeal::server
