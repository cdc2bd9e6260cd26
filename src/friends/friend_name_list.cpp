/*
 * Finds the place of a new row by comparing it with the rows already there, after dropping the
 * user's old row of that kind.
 */
#include "friends/friend_name_list.h"

#include <QCollator>

#include "platform/localization.h"

namespace piecemeal {

void FriendNameList::AddEntry(const UserEntry& _entry) {
  RemoveEntryFromList(_entry.type, _entry.userID);
  const QCollator collator(localization.Locale());
  // A playing user stops at the first invited row at the latest, while an invited one passes the
  // playing rows before names are compared.
  const int place = rows.IndexOf([&](const FriendName& _row) {
    if (_row.entry.type != _entry.type) return _row.IsInvited();
    return collator.compare(_row.entry.username, _entry.username) >= 0;
  });
  const FriendName& row = rows.Insert(place, _entry);
  connect(&row, &FriendName::inviteClicked, this, &FriendNameList::inviteClicked);
  connect(&row, &FriendName::removeClicked, this, &FriendNameList::removeClicked);
}

void FriendNameList::RemoveEntryFromList(UserEntry::Type _type, int _userID) {
  rows.RemoveFirst([=](const FriendName& _row) {
    return _row.entry.type == _type && _row.entry.userID == _userID;
  });
}

}  // namespace piecemeal
