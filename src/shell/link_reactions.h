#pragma once

#include "base/task.h"
#include "shell/quit_on_answer.h"
#include "shell/shell.h"
#include "shell/state/current.h"

namespace piecemeal {

class Json;

/// What the app does when the game link comes, goes or has something to announce.
class LinkReactions {
 public:
  explicit LinkReactions(Shell& _shell);

  /// Closes the link, and leaves a shared puzzle or a workshop until it is back.
  void DisconnectEventReceived();
  /// Gets the user back into the puzzle or workshop that an earlier connection belonged to.
  void ConnectedEventReceived();
  /// Leaves whatever is open and forgets the way back in: for before the account changes.
  void LeaveEverything();

 private:
  Task ReEnter_Coroutine();
  void LoginOnAnotherDeviceEventReceived();
  void AnnouncementEventReceived(const Json& _eventNode);

  bool InPuzzle() const;
  bool InSharedPuzzle() const;
  void LeavePuzzleForNow();
  void LeaveWorkshopForNow();

  Shell& shell;
  QuitOnAnswer quit;
  int disconnectedPuzzleID = Current::NONE;
  int disconnectedWorkshopID = Current::NONE;
  TaskScope tasks;
};

}  // namespace piecemeal
