#pragma once

#include <map>

namespace piecemeal {

/// Microphones, hands and who is ignored, for the whole run. A user with no entry has false.
/// Writing changes no name tag: tell the `PlayerList`.
struct UserFlags {
  bool UserIsMuted(int _userID) const { return IsSet(mutedUsers, _userID); }
  void SetUserMuteState(int _userID, bool _muted) { mutedUsers[_userID] = _muted; }

  /// Silenced on this device only.
  bool UserIsLocalMuted(int _userID) const { return IsSet(localMutedUsers, _userID); }
  void SetUserLocalMuteState(int _userID, bool _muted) { localMutedUsers[_userID] = _muted; }

  bool UserHandRaised(int _userID) const { return IsSet(handRaisedUsers, _userID); }
  void SetUserHandRaisedState(int _userID, bool _raised) { handRaisedUsers[_userID] = _raised; }

  /// Their sorts, and their moves that connect nothing, are not replayed here.
  bool UserIsIgnored(int _userID) const { return IsSet(ignoredUsers, _userID); }
  void SetUserIgnoreState(int _userID, bool _ignored) { ignoredUsers[_userID] = _ignored; }

  bool voiceMuted = false;
  bool handRaised = false;

  std::map<int, bool> mutedUsers;
  std::map<int, bool> localMutedUsers;
  std::map<int, bool> handRaisedUsers;
  std::map<int, bool> ignoredUsers;

 private:
  static bool IsSet(const std::map<int, bool>& _flags, int _userID) {
    const auto found = _flags.find(_userID);
    return found != _flags.end() && found->second;
  }
};

}  // namespace piecemeal
