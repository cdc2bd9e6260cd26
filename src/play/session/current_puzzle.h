#pragma once

#include <QObject>

#include "play/session/join_attempt.h"
#include "shell/shell.h"
#include "shell/state/current.h"

namespace piecemeal {

/// Which puzzle is open and which is being joined, with the news of its opening and closing. It
/// depends on no other class of this floor, so all of them may read it.
class CurrentPuzzle : public QObject {
  Q_OBJECT

 public:
  explicit CurrentPuzzle(Shell& _shell)
      : attempt(_shell.clock), puzzleInstance(_shell.current.puzzleInstance) {}

  /// The registry's own record of the open instance, or null.
  const InstanceRef& Instance() const { return puzzleInstance; }
  int InstanceID() const { return puzzleInstance ? puzzleInstance->id : JoinAttempt::NO_INSTANCE; }
  bool IsOpen() const { return puzzleInstance != nullptr; }
  bool IsOpen(int _instanceID) const { return IsOpen() && puzzleInstance->id == _instanceID; }

  /// The table is the open instance's. Only then may what happens on it be saved, sent or counted.
  bool TableIsShared() const { return IsOpen() && !detached; }
  /// Cuts the table off from its instance until the puzzle is left.
  void DetachTable();

  void Open(InstanceRef _instance);
  void Close();

  JoinAttempt attempt;

 signals:
  /// The table is built and restored, and the Puzzle page is about to show.
  void Opened();
  /// The puzzle has been left, and `Instance()` is null.
  void Closed();

 private:
  InstanceRef& puzzleInstance;
  bool detached = false;
};

}  // namespace piecemeal
