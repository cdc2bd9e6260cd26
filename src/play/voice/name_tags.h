#pragma once

#include "play/roster/player_list.h"

namespace piecemeal {

/// The two places where a user may have a name tag.
struct NameTags {
  void UpdateUserState(int _userID) const {
    table.UpdateUserState(_userID);
    lobby.UpdateUserState(_userID);
  }

  PlayerList& table;
  PlayerList& lobby;
};

}  // namespace piecemeal
