#pragma once

#include <QString>

#include <glm/vec2.hpp>

#include "base/task.h"

namespace piecemeal {

class CurrentPuzzle;
class Json;
class PuzzleJoin;
struct Shell;

/// The five ways to a table that the web service has a say in. Each returns at once and reports its
/// own failures in the dialog; one that comes just after a join has begun is ignored.
class EntryFlows {
 public:
  EntryFlows(Shell& _shell, const CurrentPuzzle& _current, PuzzleJoin& _join);

  /// `_size` is pieces across and down. With `_open`, anyone may join.
  void StartPuzzle(int _puzzleID, glm::ivec2 _size, bool _rotatePieces, bool _allowAutoSort,
                   bool _showBox, bool _open, bool _openFriendsPage);

  // These two also make friends of the user and the host.
  void JoinPuzzleByCode(const QString& _code);
  void JoinPuzzleByInvitation(int _instanceID);

  void JoinOpenPuzzle(int _instanceID);
  void JoinPuzzleByWorkshop(int _instanceID, int _workshopID);

 private:
  struct Way;

  Task Start_Coroutine(Way _way, bool _openFriendsPage);
  Task Join_Coroutine(Way _way);
  void RecordInstance(const Json& _instance);
  void BefriendHost();

  Shell& shell;
  const CurrentPuzzle& current;
  PuzzleJoin& join;
  TaskScope tasks;
};

}  // namespace piecemeal
