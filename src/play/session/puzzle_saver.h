#pragma once

#include <functional>
#include <string>

#include "base/task.h"
#include "records/puzzle_instance_info.h"

namespace piecemeal {

class CurrentPuzzle;
class JigsawPuzzle;
class Json;
class PuzzleTimer;
class Roster;
struct Shell;

/// Keeps the open puzzle's table: often on the device, now and then on the web service, and at once
/// for a player who is joining.
class PuzzleSaver {
 public:
  static constexpr double LOCAL_SAVE_PERIOD = 30;
  static constexpr double MIN_REMOTE_SAVE_PERIOD = 300;
  static constexpr double MAX_REMOTE_SAVE_PERIOD = 600;

  PuzzleSaver(Shell& _shell, CurrentPuzzle& _current, const Roster& _roster, JigsawPuzzle& _table,
              const PuzzleTimer& _timer);

  /// When a puzzle has been opened.
  void ResetSchedule();
  /// Once a frame.
  void Update();

  /// The file is written and the upload sent before this returns, so the puzzle may be left right
  /// after. Does nothing unless the table is the open instance's. `_onStored` runs once the web
  /// service has acknowledged the upload.
  void SavePuzzleState(bool _saveToServer, std::function<void()> _onStored = {});
  /// Some upload has not been answered yet, possibly of a puzzle that has been left.
  bool Uploading() const { return uploads > 0; }
  /// How many uploads the web service has refused or left unanswered so far.
  int FailedUploads() const { return failedUploads; }

 private:
  Task SavePuzzleStateToServer(InstanceRef _puzzleInstance, std::string _puzzle_state_json,
                               std::function<void()> _onStored);
  void SaveOnSchedule(bool _saveToServer);
  void ResetNextRemoteSaveTime();
  void RequestSaveStateEventReceived(const Json& _eventNode);
  void SaveStateCompleteEventReceived(const Json& _eventNode);

  Shell& shell;
  CurrentPuzzle& current;
  const Roster& roster;
  JigsawPuzzle& table;
  const PuzzleTimer& timer;

  double prevLocalSaveTime = 0;
  int prevLocalSaveNumMoves = 0;
  double nextRemoteSaveTime = 0;
  int prevRemoteSaveNumMoves = 0;
  int uploads = 0;
  int failedUploads = 0;
  TaskScope tasks;
};

}  // namespace piecemeal
