#pragma once

#include "friends/friend_name.h"
#include "shell/row_model.h"

namespace piecemeal {

class Localization;

/// Rows in the order of the user's language, with the invited users behind everyone else. It passes
/// on the presses of its rows' buttons.
class FriendNameList : public QObject {
  Q_OBJECT

 public:
  explicit FriendNameList(const Localization& _localization) : localization(_localization) {}

  /// Replaces any row of the same kind for that user.
  void AddEntry(const UserEntry& _entry);
  void RemoveEntryFromList(UserEntry::Type _type, int _userID);

  RowModel<FriendName> rows;

 signals:
  void inviteClicked(int _userID);
  void removeClicked(int _userID, const QString& _username);

 private:
  const Localization& localization;
};

}  // namespace piecemeal
