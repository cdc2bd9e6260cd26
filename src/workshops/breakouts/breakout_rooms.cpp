/*
 * Carries the breakouts from a button or a drop to the network, and from an arriving event back
 * into the records. The open flag, the user's assignment and the piece counts are written by the
 * event handlers, each of which then emits a signal for the views. Nothing is cached here: whether
 * the rooms are open and which one is the user's own is read from the current workshop at each
 * call, so both answers change with it.
 */
#include "workshops/breakouts/breakout_rooms.h"

#include "link/network.h"
#include "play/session/entry_flows.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "workshops/breakouts/assignments.h"
#include "workshops/workshop_editor.h"

namespace piecemeal {

bool BreakoutRooms::IsOpen() const {
  return shell.current.workshop && shell.current.workshop->rooms_open;
}

// Without a current workshop this gives the same answer as for a member with no assignment, so
// callers need no null check of their own.
int BreakoutRooms::OwnBreakout() const {
  const WorkshopRef& workshop = shell.current.workshop;
  return workshop ? BreakoutOf(*workshop, shell.account.userID) : WorkshopInfo::NO_BREAKOUT;
}

bool BreakoutRooms::EnterButtonShown() const {
  return IsOpen() && OwnBreakout() != WorkshopInfo::NO_BREAKOUT;
}

void BreakoutRooms::OnClick_OpenCloseButton() {
  const bool open = !IsOpen();
  editor.ModifyAndAnnounce(
      "open_or_close_breakouts", open ? 1 : 0, {},
      JsonWriter("workshop_breakouts_open_or_close").Text("open", open ? "true" : "false"));
}

void BreakoutRooms::BreakoutsOpenOrCloseEventReceived(const Json& _eventNode) {
  if (!shell.current.workshop) return;
  shell.current.workshop->rooms_open = _eventNode["open"].Bool();
  emit changed();
  // IsOpen() already sees the flag just stored, so this is the closing case. Only a user on the
  // puzzle page is called out; in the lobby the redraw is enough.
  if (!IsOpen() && shell.navigator.CurrentPage() == PageId::Puzzle)
    emit shell.news.exitPuzzleRequested();
}

void BreakoutRooms::SetBreakoutPuzzleEventReceived(const Json& _eventNode) {
  if (!shell.current.workshop) return;
  // The event is applied to the receiving user alone; no user ID is read from it.
  AssignBreakout(*shell.current.workshop, shell.account.userID,
                 _eventNode["breakout_puzzle"].Int());
  emit changed();
}

void BreakoutRooms::OnClick_EnterBreakout() {
  if (OwnBreakout() != WorkshopInfo::NO_BREAKOUT) JoinBreakout(OwnBreakout());
}

void BreakoutRooms::JoinBreakout(int _instanceID) {
  if (shell.current.workshop) entry.JoinPuzzleByWorkshop(_instanceID, shell.current.workshop->id);
}

void BreakoutRooms::ProgressHandler(float _progressBeforeChange, float _progressAfterChange,
                                    int _numPiecesPlaced) {
  const Current& current = shell.current;
  // Integer division numbers the steps: 19.6 to 20.1 goes from 1 to 2 and is reported, 21 to 29
  // stays at 2 and is not. A drop from 8 to 34 passes three steps but sends one report.
  const auto stepOf = [](float _percent) {
    return static_cast<int>(_percent) / PROGRESS_REPORT_STEP;
  };
  if (!current.workshop || !current.puzzleInstance ||
      stepOf(_progressAfterChange) <= stepOf(_progressBeforeChange))
    return;

  shell.network.SendToUser(current.workshop->host,
                           JsonWriter("workshop_puzzle_progress")
                               .Int("sender_user_id", shell.account.userID)
                               .Int("puzzle_instance_id", current.puzzleInstance->id)
                               .Int("num_pieces_placed", _numPiecesPlaced)
                               .Finish());
}

void BreakoutRooms::PuzzleProgressEventReceived(const Json& _eventNode) {
  const InstanceRef instance =
      shell.registry.GetInstanceInfo(_eventNode["puzzle_instance_id"].Int());
  if (!instance) return;
  // The count replaces the old one instead of adding to it, so a later report makes up for one
  // that never came.
  instance->num_pieces_placed = _eventNode["num_pieces_placed"].Int();
  emit progressReported();
}

}  // namespace piecemeal
