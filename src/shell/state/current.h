#pragma once

#include <vector>

#include "records/puzzle_instance_info.h"
#include "records/user_info.h"
#include "records/workshop_info.h"

namespace piecemeal {

/// Where the user is, and who else is there. Times are on the unscaled clock.
struct Current {
  static constexpr int NONE = -1;

  /// The open puzzle: the registry's own record. Null outside a puzzle.
  InstanceRef puzzleInstance;
  /// Stays set while one of its breakout puzzles is played. Null outside a workshop.
  WorkshopRef workshop;

  std::vector<UserInfo> member_info_list;
  /// Here `online` means in the lobby, not at a puzzle.
  std::vector<UserInfo> workshop_member_info_list;

  /// The user's last sign of life at the table: its building, a press on it, or their saying so.
  double puzzleActiveTime = 0;
};

}  // namespace piecemeal
