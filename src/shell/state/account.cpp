/*
 * Copies the user's fields out of a reply from the server. Read takes the whole connect reply and
 * leaves the figures to ReadFigures, which can also run alone on a reply that brings only those.
 * Both paths end in a single `changed`.
 */
#include "shell/state/account.h"

#include "base/json.h"

namespace piecemeal {

void Account::Read(const Json& _connectReply) {
  const Json& reply = _connectReply;
  username = reply["username"].Text();
  userID = reply["userID"].Int();
  email = reply["email"].Text();
  admin = reply["admin"].Bool();
  workshop_host = reply["workshop_host"].Bool();
  custom_username = reply["custom_username"].Bool();
  tutorial_completed = reply["tutorial_completed"].Bool();
  terms_accepted = reply["terms_accepted"].Bool();
  show_stats = reply["show_stats"].Bool();
  pref_rotate_pieces = reply["pref_rotate_pieces"].Bool();
  pref_allow_auto_sort = reply["pref_allow_auto_sort"].Bool();
  pref_show_box = reply["pref_show_box"].Bool();
  next_open_puzzle_allowed_time = reply["next_open_puzzle_allowed_time"].Double();
  creation_time = reply["creation_time"].Double();
  created_password = reply["created_password"].Bool();
  // Has to stay last: it emits `changed`, and listeners must find the fields above already
  // updated. A field read after it would reach bound properties late.
  ReadFigures(reply);
}

void Account::ReadFigures(const Json& _reply) {
  const Json& reply = _reply;
  num_puzzles_played = reply["num_puzzles_played"].Int();
  num_puzzles_completed_monthly = reply["num_puzzles_completed_monthly"].Int();
  num_puzzles_completed = reply["num_puzzles_completed"].Int();
  num_pieces_connected = reply["num_pieces_connected"].Int();
  num_pieces_connected_monthly = reply["num_pieces_connected_monthly"].Int();
  emit changed();
}

}  // namespace piecemeal
