#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/records.h"

namespace piecemeal::server {

/// The puzzles being played: their records, their saved tables and who sits at them.
class Instances {
 public:
  explicit Instances(Database& _db) : db(_db) {}

  std::optional<Instance> Find(int _id);
  std::optional<Instance> FindByCode(std::string_view _joinCode);

  /// An instance that another record names, and which therefore exists.
  Instance Get(int _id);

  /// The instances at which a user has this standing, the most recently played first.
  std::vector<Instance> Of(int _userID, Standing _standing);

  /// The unfinished instances that anyone may join, newest first.
  std::vector<Instance> Open();

  /// Stores the instance with its host as its only player, and returns it with its id and code.
  Instance Create(Instance _instance);

  void SetProgress(int _id, const Progress& _progress);

  /// The saved table; empty before the first save.
  std::string State(int _id);
  void SetState(int _id, std::string_view _state);
  std::int64_t StateBytes(int _id);

  /// What a user's own instances, finished or not, take up.
  int CountHostedBy(int _userID);
  std::int64_t StateBytesOfHost(int _userID);

  /// A `Stranger`'s seat for a user who never had to do with the instance.
  Seat SeatOf(int _id, int _userID);

  /// Every seat, in the order in which people first came.
  std::vector<Seat> Seats(int _id);

  /// Whether one more user can be invited or let in.
  bool HasRoom(int _id);
  void SetStanding(int _id, int _userID, Standing _standing);
  void AddConnections(int _id, int _userID, int _connections);

  int CountPlayedBy(int _userID);
  bool PlaysPuzzle(int _userID, int _puzzleID);
  bool PlaysWithHost(int _userID, int _hostID);

 private:
  Database& db;
};

}  // namespace piecemeal::server
