/*
 * Writes the open table to the device and uploads it to the web service, both on a schedule and on
 * request. All saves go through SavePuzzleState, which brings the instance's record up to date,
 * writes the state file and then, if asked, starts an upload. Players are tied together by two
 * events: request_save_state makes this client upload at once, and the save_state_complete sent
 * after a stored upload puts off the next scheduled upload of the others.
 */
#include "play/session/puzzle_saver.h"

#include <cmath>

#include "base/consistant_random.h"
#include "base/log.h"
#include "engine/jigsaw_puzzle.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/platform.h"
#include "play/roster/roster.h"
#include "play/session/current_puzzle.h"
#include "play/session/puzzle_timer.h"
#include "play/session/state_file.h"
#include "shell/link_reactions.h"
#include "shell/news.h"
#include "shell/state/account.h"
#include "shell/state/server_time.h"

namespace piecemeal {

namespace {

/// "a:2:{i:12;i:30;i:15;i:4;}" for two players, of whom number 12 has made 30 connections.
std::string SerializeCounts(const std::map<int, int>& _counts) {
  std::string entries;
  for (const auto& [userID, count] : _counts) entries += fmt::format("i:{};i:{};", userID, count);
  // Doubled braces print as single ones, so an empty map gives "a:0:{}".
  return fmt::format("a:{}:{{{}}}", _counts.size(), entries);
}

/// A service may acknowledge with the bare word. One that answers in JSON must not say otherwise.
bool WasStored(const Reply& _reply) {
  if (_reply.Unanswered()) return false;
  if (_reply["success"].Exists()) return _reply["success"].Utf8() == "true";
  // Reached only when the reply has no success field, so a JSON refusal that names the field is
  // not mistaken for the bare word.
  return _reply.http.body.find("success") != std::string::npos;
}

}  // namespace

PuzzleSaver::PuzzleSaver(Shell& _shell, CurrentPuzzle& _current, const Roster& _roster,
                         JigsawPuzzle& _table, const PuzzleTimer& _timer)
    : shell(_shell),
      current(_current),
      roster(_roster),
      table(_table),
      timer(_timer),
      tasks(_shell.scheduler) {
  shell.events.On("request_save_state", this, &PuzzleSaver::RequestSaveStateEventReceived);
  shell.events.On("save_state_complete", this, &PuzzleSaver::SaveStateCompleteEventReceived);
}

// Needs an open instance. Both schedules start from its recorded move count, so a table that has
// just been opened is not saved until somebody makes a move.
void PuzzleSaver::ResetSchedule() {
  prevLocalSaveTime = shell.clock.Time();
  prevLocalSaveNumMoves = current.Instance()->num_moves_made;
  ResetNextRemoteSaveTime();
}

// A draw of 0.25 puts the next upload 300 + 0.25 * 300 = 375 seconds away. The move count comes
// from the record, which SavePuzzleState has just refreshed when this follows a save of our own.
// After another player's save it may be older, and moves made since then still count as new.
void PuzzleSaver::ResetNextRemoteSaveTime() {
  // By chance, so that one player's save comes first and spares the others theirs.
  nextRemoteSaveTime =
      shell.clock.Time() +
      std::lerp(MIN_REMOTE_SAVE_PERIOD, MAX_REMOTE_SAVE_PERIOD, shell.rng.NextDouble());
  prevRemoteSaveNumMoves = current.Instance()->num_moves_made;
}

void PuzzleSaver::Update() {
  // PuzzleSession uploads a solved table itself, so the schedule stops there.
  if (!current.TableIsShared() || table.board.IsSolved()) return;
  const double now = shell.clock.Time();
  const int moves = table.score.GetPuzzleMoves();
  // Tested first because an upload writes the file as well and so serves both schedules. One that
  // falls due without new moves goes out at the next move.
  if (now >= nextRemoteSaveTime && moves > prevRemoteSaveNumMoves) {
    SaveOnSchedule(true);
    ResetNextRemoteSaveTime();
    emit shell.news.puzzlePlayed(current.Instance());
  } else if (now - prevLocalSaveTime >= LOCAL_SAVE_PERIOD && moves > prevLocalSaveNumMoves) {
    SaveOnSchedule(false);
  }
}

void PuzzleSaver::SaveOnSchedule(bool _saveToServer) {
  SavePuzzleState(_saveToServer);
  prevLocalSaveTime = shell.clock.Time();
  prevLocalSaveNumMoves = table.score.GetPuzzleMoves();
}

void PuzzleSaver::SavePuzzleState(bool _saveToServer, std::function<void()> _onStored) {
  if (!current.TableIsShared()) return;
  const InstanceRef& instance = current.Instance();
  instance->num_moves_made = table.score.GetPuzzleMoves();
  instance->num_pieces_placed = table.grid.PiecesPlaced();
  instance->last_played_time = shell.serverTime.GetCurrentServerTime();
  instance->time_elapsed = timer.ElapsedTime();

  // The file gets the same stamp as the record. A later join sends that stamp, plus one, to ask
  // for a newer state.
  StateFile file{instance->last_played_time, table.StateToJSON()};
  file.Write(shell.platform.files, instance->id);
  if (_saveToServer) {
    // The state is moved out of file here, so the file has to be written before this.
    tasks.Start(SavePuzzleStateToServer(instance, std::move(file.state), std::move(_onStored)));
  }
}

// Takes its arguments by value, since it goes on after the caller has returned and perhaps after
// the puzzle has been left.
Task PuzzleSaver::SavePuzzleStateToServer(InstanceRef _puzzleInstance,
                                          std::string _puzzle_state_json,
                                          std::function<void()> _onStored) {
  const PuzzleInstanceInfo& instance = *_puzzleInstance;
  // Stays raised until the reply, because a join waits for Uploading() to turn false before it
  // asks others for their saves.
  ++uploads;
  const Reply reply = co_await shell.web.PostMultipart(
      "save_state",
      {{"instance_id", instance.id},
       {"num_moves_made", instance.num_moves_made},
       {"num_pieces_placed", instance.num_pieces_placed},
       {"num_connections_made", instance.num_connections_made},
       {"num_connections_made_by_member", SerializeCounts(instance.num_connections_made_by_member)},
       {"last_played_time", instance.last_played_time},
       {"completion_time", instance.completion_time},
       {"time_elapsed", FormatSingle(static_cast<float>(instance.time_elapsed))},
       {"state", _puzzle_state_json}});
  --uploads;
  Log::Verbose("SavePuzzleStateToServer() for instance {}: {}", instance.id, reply.http.body);

  if (!WasStored(reply)) {
    Log::Warning("save_state.php error. Error: {}, Output: {}", reply.http.networkError,
                 reply.http.body);
    ++failedUploads;
    // Treated like a lost connection. As _onStored is not run, PuzzleSession goes on counting
    // these moves as unsent.
    shell.linkReactions.DisconnectEventReceived();
    co_return;
  }
  if (_onStored) _onStored();
  // Sent only once the service has the table, because a joining player goes on to load the state
  // when this arrives.
  if (roster.HasCompany()) {
    const int userID = shell.account.userID;
    shell.network.SendToGame(instance.id,
                             JsonWriter("save_state_complete")
                                 .Int("sender_user_id", userID)
                                 .Int("puzzle_instance_id", instance.id)
                                 .Finish(),
                             {.exclude_user_id = userID});
  }
}

void PuzzleSaver::RequestSaveStateEventReceived(const Json& _eventNode) {
  if (current.attempt.Running() || !current.IsOpen(_eventNode["puzzle_instance_id"].Int())) return;
  // The newcomer never heard of the moves that are still gliding here, so they must be in the save.
  table.sends.FinishAll();
  SavePuzzleState(true);
}

void PuzzleSaver::SaveStateCompleteEventReceived(const Json& _eventNode) {
  const int instanceID = _eventNode["puzzle_instance_id"].Int();
  // The ID stays set while the puzzle is played, so the flag may be raised then too. Begin lowers
  // it for the next join.
  if (instanceID == current.attempt.attemptToJoinPuzzleInstanceID) {
    current.attempt.saveStateCompleteReceived = true;
  }
  if (current.IsOpen(instanceID)) ResetNextRemoteSaveTime();
}

}  // namespace piecemeal
