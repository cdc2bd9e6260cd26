/*
 * Edits the list of friend ids and announces each edit by signal.
 */
#include "shell/state/friend_list.h"

#include <algorithm>

namespace piecemeal {

bool FriendList::Contains(int _userID) const {
  return std::ranges::find(friends, _userID) != friends.end();
}

void FriendList::AddFriend(int _userID, const QString& _username) {
  // Keeps ids unique, and spares listeners a second `friendAdded` for the same friend.
  if (Contains(_userID)) return;
  friends.push_back(_userID);
  emit friendAdded(_userID, _username);
}

void FriendList::RemoveFriend(int _userID) {
  std::erase(friends, _userID);
  emit friendRemoved(_userID);
}

}  // namespace piecemeal
