#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace piecemeal {

class Json;

/// One table on which a puzzle is being solved. Times are on the server's clock.
struct PuzzleInstanceInfo {
  /// The `completion_time` until the last piece is placed.
  static constexpr int UNFINISHED = -1;

  PuzzleInstanceInfo() = default;
  explicit PuzzleInstanceInfo(const Json& _json);

  void CopyFrom(const PuzzleInstanceInfo& _puzzleInstanceInfo) { *this = _puzzleInstanceInfo; }

  int id = 0;
  int puzzle_id = 0;
  int host = 0;
  QString join_code;
  std::vector<int> players;
  std::vector<int> invited;
  std::vector<int> blocked;
  /// In pieces.
  int width = 0;
  int height = 0;
  bool rotate_pieces = false;
  bool allow_auto_sort = false;
  bool show_box = false;
  /// Anyone may join.
  bool open = false;
  std::int64_t creation_time = 0;
  std::int64_t last_played_time = 0;
  std::int64_t completion_time = UNFINISHED;
  /// Seconds of play.
  double time_elapsed = 0;
  int num_pieces_placed = 0;
  int num_moves_made = 0;
  int num_connections_made = 0;
  std::map<int, int> num_connections_made_by_member;
  /// The saved table; empty when there is none.
  QString state;
  double state_time = 0;
};

using InstanceRef = std::shared_ptr<PuzzleInstanceInfo>;

/// The first record with that id, or null.
InstanceRef FindInstanceInList(int _instanceID, const std::vector<InstanceRef>& _list);

/// Removes the first record with that id, and says whether there was one.
bool RemoveInstanceFromList(int _instanceID, std::vector<InstanceRef>& _list);

}  // namespace piecemeal
