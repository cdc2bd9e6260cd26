#pragma once

#include <QObject>
#include <QString>
#include <map>

#include "base/task.h"
#include "shell/shell.h"

namespace piecemeal {

class Json;

/// Keeps the friend list and the invitation inbox current between two connects.
class FriendEvents : public QObject {
 public:
  explicit FriendEvents(Shell& _shell) : shell(_shell), tasks(_shell.scheduler) {}

  /// For after the user has confirmed it.
  void RemoveFriend(int _userID) { tasks.Start(RemoveFriend_Coroutine(_userID)); }

  void AddFriendEventReceived(const Json& _eventNode);
  void InvitationSentEventReceived(const Json& _eventNode);
  void InvitationCancelledEventReceived(const Json& _eventNode);

 private:
  Task RemoveFriend_Coroutine(int _userID);
  Task InvitationReceived_Coroutine(int _instanceID, QString _sender_username);

  Shell& shell;
  /// The invitations whose records have been asked for, by instance id.
  std::map<int, TaskHandle> fetches;
  TaskScope tasks;
};

}  // namespace piecemeal
