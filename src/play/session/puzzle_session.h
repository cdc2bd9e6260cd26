#pragma once

#include <QImage>
#include <string_view>

#include <glm/vec2.hpp>

#include "base/task.h"
#include "records/puzzle_info.h"
#include "records/puzzle_instance_info.h"

namespace piecemeal {

class CurrentPuzzle;
class FinishedPanel;
class PieceRelay;
class PuzzleSaver;
class PuzzleTimer;
class QorJigsaw;
struct Shell;

/// The life of the open puzzle: its table is built, it may be finished, and it is left.
class PuzzleSession {
 public:
  /// The picture is admired for this long before the panel shows and the others are told.
  static constexpr double FINISHING_DELAY = 5;
  /// By then the next page has covered the table.
  static constexpr double CLEAN_UP_DELAY = 0.5;

  PuzzleSession(Shell& _shell, CurrentPuzzle& _current, QorJigsaw& _jigsaw, PuzzleTimer& _timer,
                FinishedPanel& _finishedPanel, PuzzleSaver& _saver, PieceRelay& _relay);

  /// The last step of a join: builds the table, restores `_state` if there is one, and shows it.
  void OpenPuzzle(const InstanceRef& _instance, const PuzzleInfo& _puzzle, const QImage& _image,
                  std::string_view _state);
  /// For the developer panel: the same picture in another size, on a table that is nobody's.
  void Restart(glm::ivec2 _size);
  /// When the last piece has been placed.
  void PuzzleFinished();

  /// Sends the web service what has changed on the table, as leaving would, and stays.
  void SaveProgress();
  /// Leaves the open puzzle, if any, for the workshop or the Home page.
  void ExitPuzzle();
  /// The same, without going anywhere: for when the user has navigated away, or the app ends.
  void LeavePuzzle();
  void SendExitGame();

 private:
  void PuzzleInit(const QImage& _image, glm::ivec2 _size, int _instanceID);
  void ShowBox(const QImage& _image, const PuzzleInstanceInfo& _instance);
  void RecordProgress();
  void SaveNewMoves();

  Shell& shell;
  CurrentPuzzle& current;
  QorJigsaw& jigsaw;
  PuzzleTimer& timer;
  FinishedPanel& finishedPanel;
  PuzzleSaver& saver;
  PieceRelay& relay;

  PuzzleInfo puzzle;
  /// The moves that the web service has, as far as this app knows.
  int puzzleStartNumMoves = 0;
  /// The finishing and the clean-up of one table, which must never reach the next.
  TaskScope tasks;
};

}  // namespace piecemeal
