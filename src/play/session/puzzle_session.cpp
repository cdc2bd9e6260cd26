/*
 * Opens, restarts, finishes and leaves the puzzle on the table. OpenPuzzle builds the table, lays
 * the saved state over it and only then marks the instance open; LeavePuzzle saves what is new,
 * closes the instance and clears the table after a delay. In between, puzzleStartNumMoves holds
 * the move count up to which nothing needs uploading again. Restart detaches the table from the
 * instance, and the saving methods check TableIsShared before they touch the record.
 */
#include "play/session/puzzle_session.h"

#include <algorithm>

#include "base/json_writer.h"
#include "base/log.h"
#include "link/network.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "play/relay/piece_relay.h"
#include "play/scene/qor_jigsaw.h"
#include "play/session/current_puzzle.h"
#include "play/session/finished_panel.h"
#include "play/session/puzzle_saver.h"
#include "play/session/puzzle_timer.h"
#include "shell/frame_rate.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/rating_prompt.h"
#include "shell/state/server_time.h"

namespace piecemeal {

namespace {

/// Over the top-left corner of the board, from where it falls onto whatever lies there.
constexpr glm::vec3 BOX_POSITION(0.8F, 0.77F, 0.125F);

glm::ivec2 SizeOf(const PuzzleInstanceInfo& _instance) {
  return {_instance.width, _instance.height};
}

}  // namespace

PuzzleSession::PuzzleSession(Shell& _shell, CurrentPuzzle& _current, QorJigsaw& _jigsaw,
                             PuzzleTimer& _timer, FinishedPanel& _finishedPanel,
                             PuzzleSaver& _saver, PieceRelay& _relay)
    : shell(_shell),
      current(_current),
      jigsaw(_jigsaw),
      timer(_timer),
      finishedPanel(_finishedPanel),
      saver(_saver),
      relay(_relay),
      tasks(_shell.scheduler) {}

void PuzzleSession::OpenPuzzle(const InstanceRef& _instance, const PuzzleInfo& _puzzle,
                               const QImage& _image, std::string_view _state) {
  // PuzzleInit and ShowBox read this member, so it is set before they run.
  puzzle = _puzzle;
  jigsaw.grid.rotatePieces = _instance->rotate_pieces;
  jigsaw.allowSort = _instance->allow_auto_sort;
  PuzzleInit(_image, SizeOf(*_instance), _instance->id);
  ShowBox(_image, *_instance);
  if (!_state.empty()) jigsaw.JSONToState(_state);

  puzzleStartNumMoves = _instance->num_moves_made;
  jigsaw.score.SetPuzzleMoves(puzzleStartNumMoves);
  // PuzzleInit has put the timer at 0 and hidden the finished buttons, so the recorded time and
  // the buttons of a completed puzzle can only be restored after it.
  timer.Reset(_instance->time_elapsed);
  if (_instance->completion_time != PuzzleInstanceInfo::UNFINISHED)
    finishedPanel.Buttons()->FadeIn();

  shell.current.puzzleActiveTime = shell.clock.UnscaledTime();
  shell.frameRate.target = static_cast<int>(Quality::MAX_FRAMERATE);
  shell.platform.device.KeepAwake(true);
  // ResetSchedule reads the open instance, so it has to follow this. Queued events come later
  // still, when state and score are in place.
  current.Open(_instance);
  saver.ResetSchedule();
  relay.ProcessQueuedEvents();
  shell.navigator.NavigateToPage(PageId::Puzzle);
}

void PuzzleSession::PuzzleInit(const QImage& _image, glm::ivec2 _size, int _instanceID) {
  // Cancels a clean-up still pending from LeavePuzzle, which would otherwise clear the new table,
  // and a finished panel still due for the old one.
  tasks.StopAll();
  finishedPanel.Reset(puzzle);
  timer.Reset(0);
  jigsaw.InitializePuzzle(_image, _size, _instanceID);
  jigsaw.successDisplay.SetTitle(puzzle.GetTitle(shell.language));
}

void PuzzleSession::ShowBox(const QImage& _image, const PuzzleInstanceInfo& _instance) {
  if (!_instance.show_box) {
    jigsaw.HideBox();
    return;
  }
  jigsaw.ShowBox(BOX_POSITION);
  jigsaw.SetupPuzzleBox(_image, puzzle.GetTitle(shell.language), SizeOf(_instance), puzzle);
}

void PuzzleSession::Restart(glm::ivec2 _size) {
  if (!current.IsOpen()) return;
  // Comes before DetachTable, because it saves only while the table still belongs to the instance.
  RecordProgress();
  current.DetachTable();
  const QImage image = jigsaw.Image();
  PuzzleInit(image, _size, current.InstanceID());
}

void PuzzleSession::PuzzleFinished() {
  if (!current.IsOpen()) return;
  if (current.TableIsShared()) {
    // Set before the save, so that the upload carries the completion time.
    current.Instance()->completion_time = shell.serverTime.GetCurrentServerTime();
    saver.SavePuzzleState(true);
    emit shell.news.puzzleFinished(current.Instance());
  }
  timer.Stop();
  Log::Info("PuzzleFinished() set timer_running to False");
  // LeavePuzzle and PuzzleInit stop this task, so the panel does not come up over a table that has
  // been left or replaced.
  tasks.After(FINISHING_DELAY, [this] {
    finishedPanel.Panel()->FadeIn();
    relay.AnnouncePuzzleFinished();
  });
  shell.rating.AttemptRequestRatingAfterDelay();
}

void PuzzleSession::ExitPuzzle() {
  if (!current.IsOpen()) return;
  LeavePuzzle();
  if (shell.current.workshop) {
    shell.navigator.NavigateToPage(PageId::Workshop, false);
  } else {
    shell.navigator.NavigateHome(true);
  }
}

void PuzzleSession::LeavePuzzle() {
  if (!current.IsOpen()) return;
  SendExitGame();
  // Has to come before Close, since it needs the open instance.
  RecordProgress();
  timer.Stop();
  jigsaw.hand.DeactivateActivePiece();
  current.Close();

  shell.frameRate.target = FrameRate::ACTIVE_TARGET_FRAMERATE;
  if (!shell.current.workshop) shell.platform.device.KeepAwake(false);
  // Stops older tasks before the clean-up is scheduled, as the other way round it would cancel the
  // clean-up too.
  tasks.StopAll();
  tasks.After(CLEAN_UP_DELAY, [this] { jigsaw.CleanUpPuzzle(); });
}

void PuzzleSession::SendExitGame() { shell.network.SendCommand(JsonWriter("exit_game").Finish()); }

void PuzzleSession::SaveProgress() {
  // A solved table was saved when it was solved.
  if (!current.TableIsShared() || jigsaw.Solved()) return;
  jigsaw.sends.FinishAll();
  SaveNewMoves();
}

void PuzzleSession::RecordProgress() {
  if (!current.TableIsShared()) return;
  // Another player's move that is still gliding would otherwise be missing from the save.
  jigsaw.sends.FinishAll();
  const InstanceRef instance = current.Instance();
  emit shell.news.instanceUpdated(instance);
  // PuzzleFinished has already uploaded a solved table, so only the news goes out again.
  if (jigsaw.Solved()) {
    emit shell.news.puzzleFinished(instance);
  } else {
    SaveNewMoves();
  }
}

void PuzzleSession::SaveNewMoves() {
  const int moves = jigsaw.score.GetPuzzleMoves();
  // A puzzle opened at 40 moves and left at 40 sends nothing. Left at 55, it is uploaded.
  if (moves <= puzzleStartNumMoves) return;
  // Until the web service has these moves, the next leave is to send them again.
  saver.SavePuzzleState(true, [this, instanceID = current.InstanceID(), moves] {
    // The reply may come after this puzzle has been left for another, whose count must not change.
    // With two uploads under way, max keeps a late reply for 50 moves from undoing one for 55.
    if (current.IsOpen(instanceID)) puzzleStartNumMoves = std::max(puzzleStartNumMoves, moves);
  });
  emit shell.news.puzzlePlayed(current.Instance());
}

}  // namespace piecemeal
