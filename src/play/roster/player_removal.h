#pragma once

#include <QObject>

#include "base/task.h"
#include "shell/requestor.h"

namespace piecemeal {

class CurrentPuzzle;
class Json;
struct Shell;

/// A host's removing a player from an instance, as the host, that player and the others see it.
class PlayerRemoval : public QObject, public RequestorListener {
  Q_OBJECT

 public:
  PlayerRemoval(Shell& _shell, CurrentPuzzle& _current);

  /// Asks the host `_question`, already translated, and on a yes removes the player from the open
  /// instance.
  void ConfirmRemovePlayer(int _userID, const QString& _question);

  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

 signals:
  /// Somebody else is no longer among the open instance's players.
  void PlayerRemoved(int _userID);

 private:
  enum RequestorTasks { REMOVE_PLAYER = 7 };

  Task RemovePlayer_Coroutine(int _userID);
  void TargetUserRemovedEventReceived(const Json& _eventNode);
  void UserRemovedEventReceived(const Json& _eventNode);

  Shell& shell;
  CurrentPuzzle& current;
  TaskScope tasks;
};

}  // namespace piecemeal
