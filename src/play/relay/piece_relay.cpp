/*
 * Turns what the user does with pieces into JSON events for the game, and applies the same kinds
 * of event from other players to this table. Outgoing events start from one common head and,
 * except for a selection meant for a single recipient, pass a gate that drops them, holds them
 * back or sends them. Incoming events are checked for table and sender, and moves and selections
 * that arrive during a join wait in a queue. Each sender's last selection is remembered, so a
 * later move or sort can refer to it by a flag alone. A join begins by forgetting the peers, and
 * the queue is replayed once the table is open.
 */
#include "play/relay/piece_relay.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "play/relay/piece_events.h"
#include "play/roster/roster.h"
#include "play/session/current_puzzle.h"
#include "records/registry.h"
#include "shell/notification.h"
#include "shell/state/account.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

namespace {

using SortType = QorJigsaw::SortType;

// These strings travel in the event's `type`, and SortEventReceived compares against them. A
// client with another spelling would match no branch and sort nothing.
std::string_view NameOf(SortType _sortType) {
  switch (_sortType) {
    case SortType::EDGES: return "EDGES";
    case SortType::COLOR: return "COLOR";
    case SortType::SECTION: return "SECTION";
  }
  return {};
}

int SenderOf(const Json& _event) { return _event["sender_user_id"].Int(); }
int InstanceOf(const Json& _event) { return _event["puzzle_instance_id"].Int(); }

// The sender writes its batch number from a float and it is read here as a double, so exact
// equality could fail. The tolerance is relative: near 5000 it is 0.005, so 5000.004 matches 5000
// and 5000.01 does not. Two zeros match, because 0 <= 0.
bool IsSameBatch(double _batchID, double _other) {
  constexpr double TOLERANCE = 1e-6;
  return std::abs(_batchID - _other) <= TOLERANCE * std::max(std::abs(_batchID), std::abs(_other));
}

}  // namespace

PieceRelay::PieceRelay(Shell& _shell, const CurrentPuzzle& _current, const Roster& _roster,
                       QorJigsaw& _jigsaw)
    : shell(_shell), current(_current), roster(_roster), jigsaw(_jigsaw) {
  HandleInputEvents& events = shell.events;
  // Each name must equal the command that the sending half gives to Event, or that kind of event
  // never reaches its handler.
  events.On("reserve_piece", this, &PieceRelay::ReservePieceEventReceived);
  events.On("move", this, &PieceRelay::MoveEventReceived);
  events.On("move_group", this, &PieceRelay::MoveGroupEventReceived);
  events.On("sort", this, &PieceRelay::SortEventReceived);
  events.On("user_selection_state", this, &PieceRelay::UserSelectionStateEventReceived);
  events.On("puzzle_finished", this, &PieceRelay::PuzzleFinishedEventReceived);
}

// Sending.

JsonWriter PieceRelay::Event(std::string_view _command) const {
  // IsForThisTable reads both numbers at the other end, so every event has to begin with them.
  return JsonWriter(_command)
      .Int("sender_user_id", shell.account.userID)
      .Int("puzzle_instance_id", current.InstanceID());
}

void PieceRelay::Broadcast(const std::string& _event) {
  // Without company there is no other table to keep in step, so the event is dropped here and not
  // held back.
  if (!current.TableIsShared() || !roster.HasCompany()) return;
  // A new link has no seat in the game until it joins again, and the server would answer with
  // `not_in_game`. The others must still hear of it, or their tables would differ from this one.
  if (shell.network.SocketReady() && !roster.SeatedOnThisLink()) {
    // Events held for another table are useless at this one and go first. An empty list marks the
    // start of a new wait, so the flag is reset: the next ForgetPeers keeps what is held, and the
    // one after it clears the list.
    if (heldBackInstanceID != current.InstanceID()) heldBack.clear();
    if (heldBack.empty()) rejoinBegan = false;
    heldBackInstanceID = current.InstanceID();
    heldBack.push_back(_event);
    return;
  }
  SendToGame(current.InstanceID(), _event);
}

void PieceRelay::SendHeldBack() {
  // Until the seat is taken the list stays untouched, so this can be called on any change of the
  // roster.
  if (heldBack.empty() || !roster.SeatedOnThisLink()) return;
  // The list is emptied before the checks below, so events for a different table, or with nobody
  // left to hear them, are dropped and not kept for a later seat.
  const std::vector<std::string> events = std::exchange(heldBack, {});
  // The table is entered afresh by then. These arrive before the others are asked for their table,
  // so the one that comes back has them.
  const int joined =
      current.IsOpen() ? current.InstanceID() : current.attempt.attemptToJoinPuzzleInstanceID;
  if (joined != heldBackInstanceID || !roster.HasCompany()) return;
  // Broadcast would ask for the open table, which may not exist yet during a join, so the instance
  // number is passed directly.
  for (const std::string& event : events) SendToGame(joined, event);
}

void PieceRelay::SendToGame(int _instanceID, const std::string& _event) {
  shell.network.SendToGame(_instanceID, _event,
                           {.exclude_user_id = shell.account.userID, .must_be_member = true});
}

void PieceRelay::ActivatePieceHandler(const Piece* _piece, bool _mainActivePiece) {
  if (_mainActivePiece) Broadcast(Event("reserve_piece").Text("object", _piece->name).Finish());
}

// Position and angle are read from the piece itself, so the piece must already be where the drop
// left it when this is called.
void PieceRelay::DropActivePieceHandler(const Piece* _activePiece, glm::vec3 _dropVelocity,
                                        bool _activeIsPiece, const DropResult& _result) {
  JsonWriter event = Event("move").Text("object", _activePiece->name);
  WriteDrop(event, {_activePiece->position, _activePiece->angle, _dropVelocity});
  event.Flag("is_piece", _activeIsPiece);
  WriteDropResult(event, _result);
  // A single selected piece is sent as an ordinary move, so the flag starts at two. With it set,
  // receivers move the pieces of the sender's last `user_selection_state`, which must have reached
  // them before this event.
  Broadcast(event.Flag("move_selected", jigsaw.selection.Count() > 1).Finish());
}

void PieceRelay::SortHandler(glm::vec3 _position, SortType _sortType, glm::vec3 _color) {
  JsonWriter event = Event("sort").Text("type", NameOf(_sortType));
  // Here one selected piece is enough, unlike in a move: without the flag, receivers pass no list
  // of pieces to the sort.
  event.Flag("sort_selected", jigsaw.selection.Count() > 0);
  WriteVector(event, POSITION_KEYS, _position);
  WriteVector(event, COLOR_KEYS, _color);
  Broadcast(event.Finish());
}

void PieceRelay::MoveGroupHandler(glm::vec3 _positionDelta, const PieceList& _pieces) {
  JsonWriter head = Event("move_group");
  // Only the shift across the table is shared: a delta of (3, -2, 0.5) goes out as (3, -2, 0).
  WriteVector(head, DELTA_KEYS, {_positionDelta.x, _positionDelta.y, 0});
  // Each event repeats the whole delta and is applied on its own. With 100 names at most in one
  // event, 250 pieces take at least three.
  for (const std::string& event : EventsNaming(_pieces, head)) {
    Broadcast(event);
    Log::Verbose("move_group: {} pieces, length: {}", _pieces.size(), event.size());
  }
}

void PieceRelay::TransmitSelectedPieces(int _recipient_user_id) {
  Log::Verbose("TransmitSelectedPieces({})", _recipient_user_id);
  if (!current.TableIsShared()) return;
  // The head is built once, before the loop, so all parts of a large selection carry the same
  // batch number. The receiver relies on that to join them.
  const JsonWriter head = Event("user_selection_state")
                              .Float("batch_id", static_cast<float>(shell.clock.UnscaledTime()));
  for (const std::string& event : EventsNaming(jigsaw.selection.GetSelectedPiecesList(), head)) {
    // A message to one user does not go through Broadcast, so it is neither held back nor dropped
    // for lack of company. EVERYBODY is -1 and takes the other branch.
    if (_recipient_user_id > 0) {
      shell.network.SendToUser(_recipient_user_id, event);
    } else {
      Broadcast(event);
    }
  }
}

void PieceRelay::AnnouncePuzzleFinished() { Broadcast(Event("puzzle_finished").Finish()); }

// Receiving.

void PieceRelay::ReservePieceEventReceived(const Json& _eventNode) {
  if (!IsForThisTable(_eventNode)) return;
  Piece* piece = FindMovable(_eventNode, "ReservePieceEventReceived");
  if (piece == nullptr) return;
  // Whoever has the piece first keeps it. One held piece protects its whole group, since the group
  // moves together.
  if (piece->reserved || piece->AnyInGroup(&Piece::held)) {
    Log::Verbose("ReservePieceEventReceived() for object {} that is {}.", piece->name,
                 piece->reserved ? "already reserved" : "active");
    return;
  }
  jigsaw.reservations.ReservePiece(*piece,
                                   shell.registry.GetUsername(SenderOf(_eventNode)).toStdString());
}

void PieceRelay::MoveEventReceived(const Json& _eventNode) {
  // The queue has to come first: while joining, no table is open, so IsForThisTable would reject
  // the move and it would be lost.
  if (QueueWhileJoining(_eventNode) || !IsForThisTable(_eventNode)) return;
  Piece* piece = FindMovable(_eventNode, "MoveEventReceived");
  if (piece == nullptr) return;
  // Counted before the filters below, so a move that is then ignored still counts, while one of an
  // unknown or placed piece does not.
  jigsaw.score.IncrementPuzzleMoves();

  const int sender = SenderOf(_eventNode);
  const ReportedDrop drop = ReadDrop(_eventNode);
  const DropResult result = ReadDropResult(_eventNode);
  // A connecting move is applied even from an ignored player, because the joined pieces would
  // otherwise differ between the tables.
  if (shell.userFlags.UserIsIgnored(sender) && !result.connected) return;

  if (ReadFlag(_eventNode, "move_selected")) {
    if (const std::optional<PieceList> selection = SelectionOf(sender)) {
      // The pieces come from the stored selection, and the event's own piece serves as the
      // reference for the drop.
      jigsaw.replay.DuplicateMoveSelected(*selection, *piece, drop);
    }
  } else if (piece == jigsaw.GetActivePiece() && !result.connected) {
    Log::Verbose("MoveEventReceived() for object {} that is active. Ignoring.", piece->name);
  } else {
    // A connecting move gets here even if the user is holding the piece; a loose one is stopped
    // above, so it cannot pull the piece out of the user's hand.
    jigsaw.replay.DuplicateMove(*piece, drop, result, sender);
  }
}

void PieceRelay::MoveGroupEventReceived(const Json& _eventNode) {
  // Not queued during a join: a delta is relative, so pieces whose loaded state already included
  // it would be shifted twice.
  if (!IsForThisTable(_eventNode)) return;
  jigsaw.sorter.MoveGroupByDelta(ReadVector(_eventNode, DELTA_KEYS), FindPieces(_eventNode));
}

void PieceRelay::SortEventReceived(const Json& _eventNode) {
  const int sender = SenderOf(_eventNode);
  if (!IsForThisTable(_eventNode) || shell.userFlags.UserIsIgnored(sender)) return;

  jigsaw.marker.DisplayMarker(ReadVector(_eventNode, POSITION_KEYS));
  const std::optional<PieceList> pieces =
      ReadFlag(_eventNode, "sort_selected") ? SelectionOf(sender) : std::nullopt;
  const std::string type = _eventNode["type"].Utf8();
  // An unknown type sorts nothing, though the marker and the notification still appear.
  if (type == NameOf(SortType::EDGES)) {
    jigsaw.SortEdges(pieces, false);
  } else if (type == NameOf(SortType::COLOR)) {
    jigsaw.SortByColor(pieces, ReadVector(_eventNode, COLOR_KEYS), false);
  } else if (type == NameOf(SortType::SECTION)) {
    jigsaw.SortBySection(pieces, false);
  }
  shell.notification.ShowNotification(shell.Translate(
      "Messages/username_sorted", {{"username", shell.registry.GetUsername(sender)}}));
}

void PieceRelay::UserSelectionStateEventReceived(const Json& _eventNode) {
  Log::Verbose("UserSelectionStateEventReceived()");
  const int sender = SenderOf(_eventNode);
  // This has to precede the queue, which does not look at the sender.
  if (sender == shell.account.userID) {
    Log::Verbose("UserSelectionStateEventReceived() from this client's user.");
    return;
  }
  if (QueueWhileJoining(_eventNode)) {
    Log::Verbose(
        "UserSelectionStateEventReceived() when there is no puzzle instance. Queued event.");
    return;
  }
  if (!IsForThisTable(_eventNode)) {
    Log::Verbose("UserSelectionStateEventReceived() for different puzzle instance.");
    return;
  }
  const double batchID = _eventNode["batch_id"].Double();
  PeerSelection& selection = userSelectionLists[sender];
  // A new sender starts with an empty list and batch 0. The exchange stores the new number and
  // compares the old one: 100 names and then 40 in batch 12.5 add up to 140, and the first event
  // of batch 13 starts again from nothing.
  if (!IsSameBatch(std::exchange(selection.batchID, batchID), batchID)) selection.pieces.clear();
  // A piece that is listed twice would be sorted to two places, and a peer could list it forever.
  for (Piece* piece : FindPieces(_eventNode)) {
    if (std::ranges::count(selection.pieces, piece) == 0) selection.pieces.push_back(piece);
  }
  Log::Verbose("User {} has {} selected pieces in batch {}", sender, selection.pieces.size(),
               _eventNode["batch_id"].Utf8());
}

void PieceRelay::PuzzleFinishedEventReceived(const Json& _eventNode) {
  if (IsForThisTable(_eventNode)) jigsaw.board.CompletePuzzle();
}

// An event can name a table that the user has since left, so its own instance number is compared
// with the open one.
bool PieceRelay::IsForThisTable(const Json& _eventNode) const {
  return current.TableIsShared() && current.IsOpen(InstanceOf(_eventNode)) &&
         SenderOf(_eventNode) != shell.account.userID;
}

// A move says where its piece ends, so it does no harm if the loaded state holds it already, and
// without it a piece placed during a slow download would stay loose on this table.
bool PieceRelay::QueueWhileJoining(const Json& _eventNode) {
  const bool joining =
      !current.IsOpen() && InstanceOf(_eventNode) == current.attempt.attemptToJoinPuzzleInstanceID;
  // True tells the caller to stop. Once the table is open the result is false, so replayed events
  // go through and are not queued again.
  if (joining) queued_events.push_back(_eventNode);
  return joining;
}

// Must run before the events of the new join arrive, since anything queued by then is lost.
void PieceRelay::ForgetPeers() {
  userSelectionLists.clear();
  queued_events.clear();
  // What was held back is for the one attempt that rejoins after the new link. Should that fail, a
  // later join would hand the others moves that their table has long gone past.
  if (std::exchange(rejoinBegan, true)) heldBack.clear();
}

void PieceRelay::ProcessQueuedEvents() {
  // The queue is emptied before the first handler runs, so nothing can be appended to the vector
  // being walked. Arrival order is kept, which puts a selection in place before the move that
  // refers to it.
  for (const Json& event : std::exchange(queued_events, {})) {
    const std::string command = event["command"].Utf8();
    Log::Verbose("About to process queued event: {}", command);
    // Only moves and selections are ever queued, so anything else here is a selection.
    if (command == "move") {
      MoveEventReceived(event);
    } else {
      UserSelectionStateEventReceived(event);
    }
  }
}

// Refusing a placed piece keeps a late event from taking it off the board. Callers must expect
// null, and `_handler` serves only the log.
Piece* PieceRelay::FindMovable(const Json& _eventNode, std::string_view _handler) const {
  const std::string name = _eventNode["object"].Utf8();
  Piece* piece = jigsaw.GetObjectByName(name);
  if (piece != nullptr && !piece->IsPlaced()) return piece;
  Log::Verbose("{}() for object {} that {}.", _handler, name,
               piece == nullptr ? "is not found" : "has already been placed");
  return nullptr;
}

// Unknown names are skipped and the rest keep their order. Unlike FindMovable, this also returns
// pieces that are already placed.
PieceList PieceRelay::FindPieces(const Json& _eventNode) const {
  PieceList pieces;
  for (const Json& name : _eventNode["pieces"].Items()) {
    if (Piece* piece = jigsaw.GetObjectByName(name.Utf8())) pieces.push_back(piece);
  }
  return pieces;
}

// Returns a copy, so later selection events do not change a list already in use. An emptied
// selection counts as none.
std::optional<PieceList> PieceRelay::SelectionOf(int _userID) const {
  const auto found = userSelectionLists.find(_userID);
  if (found == userSelectionLists.end() || found->second.pieces.empty()) return std::nullopt;
  return found->second.pieces;
}

}  // namespace piecemeal
