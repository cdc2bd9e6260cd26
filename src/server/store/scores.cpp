/*
 * Counts each gain twice, under ALL_TIME and under the month it falls in, so totals and
 * leaderboards read stored rows and never add up months. Add writes the two rows as separate
 * statements, so it relies on the caller's transaction to keep them in step. Of and Leaders choose
 * between them by the period number alone.
 */
#include "server/store/scores.h"

#include <chrono>

namespace piecemeal::server {

int Scores::MonthOf(UnixTime _time) {
  constexpr int YEAR_FACTOR = 100;
  // Rounds down to the UTC day first. A time in March 2024 gives 2024 * 100 + 3 = 202403.
  const std::chrono::year_month_day date(
      std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(_time))));
  return (static_cast<int>(date.year()) * YEAR_FACTOR) +
         static_cast<int>(static_cast<unsigned>(date.month()));
}

void Scores::Add(int _userID, Score _gain, UnixTime _now) {
  for (const int period : {ALL_TIME, MonthOf(_now)}) {
    db.Execute(
        "INSERT INTO scores (user_id, period, connections, completions) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT DO UPDATE SET connections = connections + ?3, completions = completions + ?4",
        {_userID, period, _gain.connections, _gain.completions});
  }
}

Scores::Score Scores::Of(int _userID, int _period) {
  return db
      .One("SELECT connections, completions FROM scores WHERE user_id = ? AND period = ?",
           {_userID, _period},
           [](Row& _row) { return Score{.connections = _row.Int(), .completions = _row.Int()}; })
      .value_or(Score{});
}

std::vector<Scores::Rank> Scores::Leaders(Board _board, int _period, int _limit) {
  // A column name can't be bound as a parameter, so it is one of two fixed words and never a
  // caller's text.
  const std::string column = _board == Board::Connections ? "connections" : "completions";
  return db.All(
      "SELECT id, name, " + column +
          " AS value FROM scores JOIN users ON id = user_id"
          " WHERE period = ? AND value > 0 AND show_stats ORDER BY value DESC, user_id LIMIT ?",
      {_period, _limit}, [](Row& _row) {
        return Rank{.userID = _row.Int(), .name = _row.Text(), .value = _row.Int()};
      });
}

}  // namespace piecemeal::server
