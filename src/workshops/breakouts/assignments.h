#pragma once

#include "records/workshop_info.h"

namespace piecemeal {

/// The instance that the member is to play, or `WorkshopInfo::NO_BREAKOUT`.
inline int BreakoutOf(const WorkshopInfo& _workshop, int _userID) {
  const auto found = _workshop.room_assignments.find(_userID);
  return found == _workshop.room_assignments.end() ? WorkshopInfo::NO_BREAKOUT : found->second;
}

inline void AssignBreakout(WorkshopInfo& _workshop, int _userID, int _instanceID) {
  if (_instanceID == WorkshopInfo::NO_BREAKOUT) {
    _workshop.room_assignments.erase(_userID);
  } else {
    _workshop.room_assignments[_userID] = _instanceID;
  }
}

}  // namespace piecemeal
