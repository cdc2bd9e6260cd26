/*
 * Takes the user from an instance ID to an open table in one chain of coroutines: leave the old
 * puzzle, take a seat on the game server, ask the members for a fresh save, load picture and
 * state, then open the session. The ticket from attempt.Begin() goes along, and is compared again
 * after waits, because a newer attempt uses the same roster, Loading page and flags. A join that
 * is still current ends in Arrive or GiveUp; a superseded one ends in neither.
 */
#include "play/session/puzzle_join.h"

#include "base/log.h"
#include "link/invitation_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/platform.h"
#include "play/roster/roster.h"
#include "play/session/current_puzzle.h"
#include "play/session/puzzle_saver.h"
#include "play/session/puzzle_session.h"
#include "play/session/state_file.h"
#include "records/registry.h"
#include "shell/link_reactions.h"
#include "shell/loading_page.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/picture_cache.h"
#include "shell/requestor.h"
#include "shell/state/account.h"
#include "shell/state/invitation_inbox.h"
#include "shell/state/service_info.h"

namespace piecemeal {

namespace {

// Adapts the join to the plain Task that JoinPuzzle starts. Nothing is lost, as Join_Coroutine
// deals with failure itself.
Task IgnoreOutcome(TaskOf<bool> _join) { co_await _join; }

}  // namespace

PuzzleJoin::PuzzleJoin(Shell& _shell, CurrentPuzzle& _current, Roster& _roster, PuzzleSaver& _saver,
                       PuzzleSession& _session)
    : shell(_shell),
      current(_current),
      attempt(_current.attempt),
      roster(_roster),
      saver(_saver),
      session(_session),
      tasks(_shell.scheduler) {}

void PuzzleJoin::JoinPuzzle(int _instance_id, bool _isNew) {
  tasks.Start(IgnoreOutcome(Join_Coroutine(_instance_id, _isNew)));
}

TaskOf<bool> PuzzleJoin::Join_Coroutine(int _instance_id, bool _isNew) {
  const InstanceRef instance = shell.registry.GetInstanceInfo(_instance_id);
  // Checked before anything is left or shown, so an unknown ID does not disturb the puzzle that is
  // open.
  if (!instance) {
    Log::Error("Error: _instanceID {}", _instance_id);
    co_return false;
  }
  // ExitPuzzle navigates too, so it must come before the move to the Loading page. It also sends
  // exit_game for the old table, which has to go out ahead of the new join_game.
  session.ExitPuzzle();

  Log::Info("Joining puzzle instance {}. Join code: {}", instance->id, instance->join_code);
  shell.loadingPage.SetLoadingText(shell.Translate("Messages/loading"));
  shell.navigator.NavigateToPage(PageId::Loading);
  const Ticket ticket = attempt.Begin();
  attempt.attemptToJoinPuzzleInstanceID = instance->id;
  roster.Clear();
  emit AttemptBegan();

  bool opened = false;
  if (co_await Handshake_Coroutine(ticket, instance)) {
    opened = co_await PlayPuzzle_Coroutine(ticket, instance, _isNew);
    // The invitation has been taken up, whether or not the table could be built.
    DropInvitation(instance->id);
  }
  // The Loading page, the roster and the seat on the game server are the newer attempt's by now.
  if (!attempt.IsCurrent(ticket)) co_return false;

  // This makes IsCurrent false for the ticket, so the check above has to come first. Until it
  // runs, PuzzleSaver also ignores other players' requests for a save.
  attempt.End(ticket);
  if (opened) {
    Arrive(_isNew);
  } else {
    GiveUp();
  }
  co_return opened;
}

TaskOf<bool> PuzzleJoin::Handshake_Coroutine(Ticket _ticket, InstanceRef _instance) {
  co_await WaitAtMost(_ticket, LINK_WAIT, [this] { return shell.network.SocketReady(); });
  if (attempt.IsCurrent(_ticket) && shell.network.SocketReady()) {
    SendJoinGame(_instance->id);
    // TimedOut counts from Begin, not from this wait. If the link took 3 seconds to come up, about
    // 17 are left here, not 20.
    co_await WaitAtMost(_ticket, JoinAttempt::ATTEMPT_JOIN_MAX_WAIT,
                        [this] { return attempt.membersReceived || attempt.TimedOut(); });
  }
  if (!attempt.IsCurrent(_ticket)) co_return false;

  // A host who is the only player needs nobody else's table, and may go on even without the game
  // server.
  const bool soleHost = _instance->host == shell.account.userID && _instance->players.size() == 1;
  if (!attempt.membersReceived) {
    if (!soleHost) shell.requestor.ShowTerm("Messages/cant_connect_multiplayer_please_check");
    co_return soleHost;
  }
  Log::Info("Members event received.");
  co_await AskForFreshSave(_ticket, _instance->id);
  // Asking for saves can itself use up the 20 seconds. That fails the join for all but a sole
  // host.
  co_return attempt.IsCurrent(_ticket) && (soleHost || !attempt.TimedOut());
}

Task PuzzleJoin::AskForFreshSave(Ticket _ticket, int _instanceID) {
  // Somebody who has only just left must not have their old table stored on top of the fresh one.
  co_await WaitAtMost(_ticket, SAVE_WAIT, [this] { return !saver.Uploading(); });

  const int userID = shell.account.userID;
  // Held in a local, because a newer attempt clears the roster while this loop is suspended.
  const std::vector<UserInfo> members = roster.Members();
  for (const UserInfo& member : members) {
    if (!attempt.IsCurrent(_ticket)) break;
    if (member.id == userID) continue;
    shell.network.SendToUser(member.id, JsonWriter("request_save_state")
                                            .Int("sender_user_id", userID)
                                            .Int("puzzle_instance_id", _instanceID)
                                            .Finish());
    co_await WaitAtMost(_ticket, SAVE_WAIT, [this] { return attempt.saveStateCompleteReceived; });
    // One save is enough. Each silent member costs 5 seconds: if the first is asked 2 seconds into
    // the attempt, the fourth wait ends at about 22, past the limit of 20, and nobody else is
    // asked.
    if (attempt.saveStateCompleteReceived || attempt.TimedOut()) break;
  }
}

TaskOf<bool> PuzzleJoin::PlayPuzzle_Coroutine(Ticket _ticket, InstanceRef _instance, bool _isNew) {
  const PuzzleRef puzzle = shell.registry.GetPuzzleInfo(_instance->puzzle_id);
  if (!puzzle) {
    Log::Error("Instance {} is of the unknown puzzle {}", _instance->id, _instance->puzzle_id);
    co_return false;
  }
  const QString path = shell.service.PicturePath(puzzle->id);
  const QImage picture =
      co_await shell.pictures.LoadOrDownloadToTexture(path, puzzle->image_version);
  if (picture.isNull()) {
    Log::Error("Could not load image {}", path);
    co_return false;
  }

  // The table is built only once its state is here, so that no move is replayed on a fresh scatter.
  std::string state;
  if (!_isNew) state = co_await LoadState(_ticket, _instance);
  // The host may have removed the user in the meantime.
  if (!attempt.IsCurrent(_ticket) || !shell.registry.GetInstanceInfo(_instance->id))
    co_return false;
  session.OpenPuzzle(_instance, *puzzle, picture, state);
  co_return true;
}

TaskOf<std::string> PuzzleJoin::LoadState(Ticket _ticket, InstanceRef _instance) {
  const std::optional<StateFile> file = StateFile::Read(shell.platform.files, _instance->id);
  // What a player has just saved is the living table, even if the file is of the same second.
  const bool fileMayBeNewest = file && !attempt.saveStateCompleteReceived;
  // A file stamped 1000 sends 1001. With no file, or after a player's fresh save, 0 is sent. The
  // min keeps the addition from overflowing at INT64_MAX.
  const std::int64_t newerThan =
      fileMayBeNewest ? std::min(file->server_timestamp, INT64_MAX - 1) + 1 : 0;
  const Params query = {{"instance_id", _instance->id}, {"newer_than", newerThan}};
  Log::Info("url: {}", shell.web.QueryUrl("load_state", query));
  const Reply reply = co_await shell.web.Get("load_state", query);

  shell.registry.ReadIntoUsernameMap(reply["username_map"]);
  const PuzzleInstanceInfo loaded(reply["puzzle_instance_info"]);
  // A reply that is not for this instance falls back on the file. Without a file the result is
  // empty, and OpenPuzzle then applies no state.
  if (loaded.id != _instance->id || !attempt.IsCurrent(_ticket)) co_return file ? file->state : "";
  // OpenPuzzle reads the move count and elapsed time from this record, so it is updated first, to
  // match the state returned below.
  _instance->CopyFrom(loaded);
  emit shell.news.instanceUpdated(_instance);
  co_return loaded.state.toStdString();
}

Wait PuzzleJoin::WaitAtMost(Ticket _ticket, double _seconds,
                            std::function<bool()> _condition) const {
  // The deadline is fixed once, when the wait is created. The wait does not say which of the three
  // reasons ended it, so callers test for themselves afterwards.
  return Until([this, _ticket, deadline = shell.clock.UnscaledTime() + _seconds,
                condition = std::move(_condition)] {
    return !attempt.IsCurrent(_ticket) || condition() || shell.clock.UnscaledTime() > deadline;
  });
}

void PuzzleJoin::SendJoinGame(int _instanceID) {
  // Kept for Arrive: if this is 3 and the connection is number 4 by then, the seat was taken on a
  // link that has since been replaced.
  seatedConnection = shell.network.ConnectionNumber();
  shell.network.SendCommand(JsonWriter("join_game").QuotedInt("game_id", _instanceID).Finish(),
                            true);
}

void PuzzleJoin::Arrive(bool _isNew) {
  // A connection that was made while the table loaded found no open puzzle to take a seat for.
  if (shell.network.SocketReady() && shell.network.ConnectionNumber() != seatedConnection) {
    tasks.After(0, [this] { shell.linkReactions.ConnectedEventReceived(); });
  }
  // SavePuzzleState does nothing without an open table, so this first save has to wait until
  // OpenPuzzle has run.
  if (_isNew) saver.SavePuzzleState(true);
}

void PuzzleJoin::DropInvitation(int _instanceID) {
  if (shell.invitations.InvitationCancelled(_instanceID)) {
    const int me = shell.account.userID;
    shell.network.SendToGame(_instanceID, TargetInvitationCancelled(me, _instanceID, me));
  }
}

void PuzzleJoin::GiveUpSeat() {
  // Otherwise the others would keep seeing, and hearing, somebody who is not at the table.
  session.SendExitGame();
  attempt.attemptToJoinPuzzleInstanceID = JoinAttempt::NO_INSTANCE;
  roster.Clear();
}

void PuzzleJoin::GiveUp() {
  GiveUpSeat();
  // A user who has gone to another page in the meantime is left there. The seat is given up either
  // way.
  if (shell.navigator.CurrentPage() != PageId::Loading) return;
  if (shell.current.workshop) {
    shell.navigator.NavigateToPage(PageId::Workshop, true);
  } else {
    shell.navigator.NavigateBack();
  }
}

}  // namespace piecemeal
