#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "play/scene/qor_jigsaw.h"

namespace piecemeal {

class CurrentPuzzle;
class JsonWriter;
class Roster;

/// Tells the other players what the user does on the table, and replays what they do on theirs.
///
/// Events are applied in the order of their arrival. Where two players want the same piece, a move
/// that connects it wins over a hand that merely holds it.
class PieceRelay {
 public:
  /// In place of a recipient.
  static constexpr int EVERYBODY = -1;

  PieceRelay(Shell& _shell, const CurrentPuzzle& _current, const Roster& _roster,
             QorJigsaw& _jigsaw);

  // None of these sends anything while the user is alone at the table, or while the link has not
  // joined its game.
  void ActivatePieceHandler(const Piece* _piece, bool _mainActivePiece);
  void DropActivePieceHandler(const Piece* _activePiece, glm::vec3 _dropVelocity,
                              bool _activeIsPiece, const DropResult& _result);
  void SortHandler(glm::vec3 _position, QorJigsaw::SortType _sortType, glm::vec3 _color);
  void MoveGroupHandler(glm::vec3 _positionDelta, const PieceList& _pieces);
  void TransmitSelectedPieces(int _recipient_user_id);
  void AnnouncePuzzleFinished();

  /// When an attempt to join begins: what is known of other tables does not hold for the next.
  void ForgetPeers();
  /// When the roster has changed: a seat taken on a new link lets through what was held back.
  void SendHeldBack();
  /// When the table is ready: catches up on what the others did while it was loading.
  void ProcessQueuedEvents();

 private:
  /// The pieces that a player last said were selected. A large selection comes in several events.
  struct PeerSelection {
    PieceList pieces;
    double batchID = 0;
  };

  JsonWriter Event(std::string_view _command) const;
  void Broadcast(const std::string& _event);
  void SendToGame(int _instanceID, const std::string& _event);

  void ReservePieceEventReceived(const Json& _eventNode);
  void MoveEventReceived(const Json& _eventNode);
  void MoveGroupEventReceived(const Json& _eventNode);
  void SortEventReceived(const Json& _eventNode);
  void UserSelectionStateEventReceived(const Json& _eventNode);
  void PuzzleFinishedEventReceived(const Json& _eventNode);

  bool IsForThisTable(const Json& _eventNode) const;
  bool QueueWhileJoining(const Json& _eventNode);
  /// The event's object, unless it is unknown or already on the board.
  Piece* FindMovable(const Json& _eventNode, std::string_view _handler) const;
  PieceList FindPieces(const Json& _eventNode) const;
  /// Nothing when that player has none.
  std::optional<PieceList> SelectionOf(int _userID) const;

  Shell& shell;
  const CurrentPuzzle& current;
  const Roster& roster;
  QorJigsaw& jigsaw;
  std::map<int, PeerSelection> userSelectionLists;
  std::vector<Json> queued_events;
  /// What the user did while the link held no seat in the game, and at which table.
  std::vector<std::string> heldBack;
  int heldBackInstanceID = 0;
  /// A join attempt has begun since the first of them was held back.
  bool rejoinBegan = false;
};

}  // namespace piecemeal
