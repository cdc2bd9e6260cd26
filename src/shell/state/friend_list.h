#pragma once

#include <QObject>
#include <QString>
#include <vector>

namespace piecemeal {

/// The ids of the user's friends. Every connect replaces the list; pages follow its other changes
/// through the signals.
class FriendList : public QObject {
  Q_OBJECT

 public:
  bool Contains(int _userID) const;
  /// Does nothing for someone who is a friend already.
  void AddFriend(int _userID, const QString& _username);
  /// For after the web service has agreed.
  void RemoveFriend(int _userID);

  std::vector<int> friends;

 signals:
  void friendAdded(int _userID, const QString& _username);
  void friendRemoved(int _userID);
};

}  // namespace piecemeal
