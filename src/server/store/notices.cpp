/*
 * Keeps at most one scheduled happy hour, a queue of announcements that taking them empties, and a
 * log of comments trimmed at each insert.
 */
#include "server/store/notices.h"

namespace piecemeal::server {

std::optional<HappyHour> Notices::ScheduledHappyHour() {
  return db.One("SELECT start_time, seconds FROM happy_hour", {}, [](Row& _row) {
    return HappyHour{.startTime = _row.Time(), .seconds = _row.Int()};
  });
}

void Notices::ScheduleHappyHour(std::optional<HappyHour> _happyHour) {
  // The table admits only id 1, so the old row must go before a new one fits. Without a new value
  // this just clears the schedule.
  db.Execute("DELETE FROM happy_hour");
  if (!_happyHour) return;
  db.Execute("INSERT INTO happy_hour (id, start_time, seconds) VALUES (1, ?, ?)",
             {_happyHour->startTime, _happyHour->seconds});
}

void Notices::QueueAnnouncement(std::string_view _message) {
  db.Execute("INSERT INTO announcements (message) VALUES (?)", {_message});
}

bool Notices::HasAnnouncements() { return db.Exists("SELECT 1 FROM announcements LIMIT 1"); }

std::vector<std::string> Notices::TakeAnnouncements() {
  std::vector<std::string> messages =
      db.All("SELECT message FROM announcements ORDER BY id", {}, &Row::Text);
  db.Execute("DELETE FROM announcements");
  return messages;
}

void Notices::AddComment(const Comment& _comment) {
  constexpr int COMMENTS_KEPT = 10'000;
  const int id = db.Insert(
      "INSERT INTO comments (time, name, email, region, puzzle_title, seconds_played, comment)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)",
      {_comment.time, _comment.name, _comment.email, _comment.region, _comment.puzzleTitle,
       _comment.secondsPlayed, _comment.text});
  // After id 10,003 everything up to 3 goes, which leaves at most 10,000 rows. Up to id 10,000 the
  // bound is 0 or less and matches nothing.
  db.Execute("DELETE FROM comments WHERE id <= ?", {id - COMMENTS_KEPT});
}

}  // namespace piecemeal::server
