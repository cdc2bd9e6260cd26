#pragma once

#include <map>

namespace piecemeal {

/// Microphones, hands and who is ignored, for the whole run. A user with no entry has false.
struct UserFlags {
  bool voiceMuted = false;
  bool handRaised = false;

  std::map<int, bool> mutedUsers;
  /// Silenced on this device only.
  std::map<int, bool> localMutedUsers;
  std::map<int, bool> handRaisedUsers;
  std::map<int, bool> ignoredUsers;
};

}  // namespace piecemeal
