/*
 * Takes in what the apps report and serves the leaderboards. A report spends from its limit before
 * anything else is done; a log message then goes to the server's log under the caller's id, and a
 * puzzle comment is stored in a write transaction. The leaderboards are put together in a single
 * read.
 */
#include "base/log.h"
#include "server/store/text.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

constexpr int MAX_LOGGED_LENGTH = 500;
constexpr int MAX_FORM_LINE_LENGTH = 254;
constexpr int MAX_COMMENT_LENGTH = 4000;
constexpr int LEADERBOARD_LENGTH = 200;

void Mask(std::string& _text, std::string_view _secret) {
  // An empty secret is found wherever the search starts and would never move it on, so the loop
  // would not end.
  if (_secret.empty()) return;
  for (std::size_t at = _text.find(_secret); at != std::string::npos;
       at = _text.find(_secret, at + _secret.size())) {
    // As many stars go in as characters come out, so the search can resume right after them:
    // masking `ab` in `xabab` gives `x****`.
    _text.replace(at, _secret.size(), _secret.size(), '*');
  }
}

}  // namespace

Reply ClientLog(const Call& _call) {
  _call.Spend(Limit::Reports);
  const Identity caller = _call.Identify();
  // A message about a lost link may quote the handshake.
  std::string message(_call.Bytes("message"));
  // Masking has to come before the excerpt is cut, or an id cut in half at the end would no longer
  // match and its first part would be logged.
  Mask(message, _call.Bytes("unique_id"));
  Mask(message, _call.Bytes("account_id"));
  Log::Info("The app of user {} reports: {}", caller.user.id, Excerpt(message, MAX_LOGGED_LENGTH));
  return Reply::Success();
}

Reply PuzzleComplete(const Call& _call) {
  // No caller is identified here, so the name and email stored are simply what the form says.
  _call.Spend(Limit::Reports);
  // The app does not read the reply, so what is too long is cut short rather than refused.
  const auto line = [&](std::string_view _field) {
    return Excerpt(_call.Bytes(_field), MAX_FORM_LINE_LENGTH);
  };
  const Comment comment{.time = _call.now,
                        .name = line("name"),
                        .email = line("email"),
                        .region = line("state"),
                        .puzzleTitle = line("title"),
                        .secondsPlayed = _call.Decimal("time"),
                        .text = Excerpt(_call.Bytes("comment"), MAX_COMMENT_LENGTH)};
  _call.store.Write([&](Tables& _db) { _db.notices.AddComment(comment); });
  return Reply::Success();
}

Reply Ranks(const Call& _call) {
  return _call.store.Read([&](Tables& _db) {
    Reply reply;
    const auto add = [&](std::string_view _key, Scores::Board _board, int _period) {
      reply.Objects(
          _key, _db.scores.Leaders(_board, _period, LEADERBOARD_LENGTH),
          [](const Scores::Rank& _rank) {
            return Reply().Text("name", _rank.name).Int("id", _rank.userID).Int("val", _rank.value);
          });
    };
    const int month = Scores::MonthOf(_call.now);
    add("num_pieces_connected_monthly", Scores::Board::Connections, month);
    add("num_pieces_connected", Scores::Board::Connections, Scores::ALL_TIME);
    add("num_puzzles_completed_monthly", Scores::Board::Completions, month);
    add("num_puzzles_completed", Scores::Board::Completions, Scores::ALL_TIME);
    return reply;
  });
}

}  // namespace piecemeal::server
