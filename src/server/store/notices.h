#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/database.h"

namespace piecemeal::server {

struct HappyHour {
  UnixTime startTime = 0;
  int seconds = 0;
};

/// What a player wrote in the form that follows a finished puzzle.
struct Comment {
  UnixTime time = 0;
  std::string name;
  std::string email;
  std::string region;
  std::string puzzleTitle;
  double secondsPlayed = 0;
  std::string text;
};

/// What the operator and the players have to say to each other.
class Notices {
 public:
  explicit Notices(Database& _db) : db(_db) {}

  std::optional<HappyHour> ScheduledHappyHour();
  void ScheduleHappyHour(std::optional<HappyHour> _happyHour);

  /// The operator's command is another process; this queue is how it reaches the running server.
  void QueueAnnouncement(std::string_view _message);
  bool HasAnnouncements();
  std::vector<std::string> TakeAnnouncements();

  /// Only the newest comments are kept, since anyone may send them.
  void AddComment(const Comment& _comment);

 private:
  Database& db;
};

}  // namespace piecemeal::server
