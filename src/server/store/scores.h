#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace piecemeal::server {

/// The players' statistics, kept for all time and for each calendar month in UTC.
class Scores {
 public:
  struct Score {
    int connections = 0;
    int completions = 0;
  };

  struct Rank {
    int userID = 0;
    std::string name;
    int value = 0;
  };

  enum class Board : std::uint8_t { Connections, Completions };

  static constexpr int ALL_TIME = 0;

  /// The period that holds this moment, such as 202403.
  static int MonthOf(UnixTime _time);

  explicit Scores(Database& _db) : db(_db) {}

  void Add(int _userID, Score _gain, UnixTime _now);
  Score Of(int _userID, int _period);

  /// The best first, without those who have nothing to show or who hide it.
  std::vector<Rank> Leaders(Board _board, int _period, int _limit);

 private:
  Database& db;
};

}  // namespace piecemeal::server
