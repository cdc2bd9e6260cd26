#pragma once

#include <QObject>
#include <string>

#include "base/task.h"
#include "play/session/join_attempt.h"
#include "records/puzzle_instance_info.h"

namespace piecemeal {

class CurrentPuzzle;
class PuzzleSaver;
class PuzzleSession;
class Roster;
struct Shell;

/// The way from an instance's record to its table: into the game on the game server, a fresh save
/// from somebody who is playing, the picture, and the newest state.
class PuzzleJoin : public QObject {
  Q_OBJECT

 public:
  static constexpr double LINK_WAIT = 4;
  /// How long each member is given to save the table before the next is asked.
  static constexpr double SAVE_WAIT = 5;

  PuzzleJoin(Shell& _shell, CurrentPuzzle& _current, Roster& _roster, PuzzleSaver& _saver,
             PuzzleSession& _session);

  /// Goes to one of the user's own instances, leaving any open puzzle first. `_isNew` is for an
  /// instance that has only just been made: it has no state to look for, and gets its first save.
  void JoinPuzzle(int _instance_id, bool _isNew = false);
  /// The same, for a task that goes on afterwards. True when the puzzle is open.
  TaskOf<bool> Join_Coroutine(int _instance_id, bool _isNew);
  /// Takes back what a join has told the game server, when it fails or a workshop overtakes it.
  void GiveUpSeat();

 signals:
  /// Nothing has been asked of the game server yet.
  void AttemptBegan();

 private:
  using Ticket = JoinAttempt::Ticket;

  TaskOf<bool> Handshake_Coroutine(Ticket _ticket, InstanceRef _instance);
  Task AskForFreshSave(Ticket _ticket, int _instanceID);
  TaskOf<bool> PlayPuzzle_Coroutine(Ticket _ticket, InstanceRef _instance, bool _isNew);
  TaskOf<std::string> LoadState(Ticket _ticket, InstanceRef _instance);
  /// Also ends when the attempt is superseded.
  Wait WaitAtMost(Ticket _ticket, double _seconds, std::function<bool()> _condition) const;
  void SendJoinGame(int _instanceID);
  /// Takes a pending invitation to that table off the inbox, and tells the table so.
  void DropInvitation(int _instanceID);
  void Arrive(bool _isNew);
  void GiveUp();

  Shell& shell;
  CurrentPuzzle& current;
  JoinAttempt& attempt;
  Roster& roster;
  PuzzleSaver& saver;
  PuzzleSession& session;
  /// The connection on which `join_game` was last sent.
  int seatedConnection = 0;
  TaskScope tasks;
};

}  // namespace piecemeal
