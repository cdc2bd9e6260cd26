/*
 * Turns the text of one command into changes of the shared lobby or into events for other peers.
 * `CommandReceived` parses it into the member `command`, picks a handler from a table and runs it
 * under the shared or the exclusive lock of the `Commons`. The handlers read their arguments from
 * `command`, and those for envelopes also parse the inner event into `event` before `Relay` checks
 * and sends it. Handlers, `Relay` and `EndLink` do not lock the commons, so their caller must hold
 * the lock. The web service's requests, from `SignInsChanged` on, take it themselves.
 */
#include "server/game/switchboard.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "server/game/server_events.h"

namespace piecemeal::server {
namespace {

/// What a command costs beyond its own bytes. Rosters are dear: everybody in the room gets one.
constexpr size_t PLAIN_COST = 256;
constexpr size_t ROSTER_COST = 16384;

// Counted for each peer in `refusals`, which stops at this number.
constexpr int MAX_LOGGED_REFUSALS = 20;
constexpr size_t MAX_LOGGED_NAME = 40;

void LogDropped(Peer& _peer, std::string_view _name, std::string_view _reason) {
  if (_peer.refusals == MAX_LOGGED_REFUSALS) return;
  // Counted before the message is written, so the 20th drop is still logged, with the closing
  // remark, and the 21st returns above.
  ++_peer.refusals;
  // The cut may fall inside a character, which decoding makes good.
  const QString name = QString::fromUtf8(_name.substr(0, MAX_LOGGED_NAME));
  Log::Warning(
      R"(Dropped "{}" from user {}: {}.{})", name, _peer.userID, _reason,
      _peer.refusals == MAX_LOGGED_REFUSALS ? " Further drops on this link are not logged." : "");
}

/// Such a byte could pass for the end of an event and smuggle in a second, unchecked one.
bool HasControlByte(std::string_view _text) {
  // Starting from a space lets an empty text pass. The bytes are compared unsigned, because those
  // of a non-ASCII character, 128 and up, would be negative in a signed char and look like control
  // bytes.
  unsigned char lowest = ' ';
  for (const char byte : _text) lowest = std::min(lowest, static_cast<unsigned char>(byte));
  return lowest < ' ';
}

}  // namespace

Switchboard::Switchboard(GameDirectory& _directory, Commons& _commons)
    : directory(_directory),
      commons(_commons),
      lobby(_commons.lobby),
      rules(_directory, _commons.endedInvitations) {}

size_t Switchboard::CommandReceived(Peer& _peer, std::string_view _text) {
  // An entry that leaves out both flags needs a signed-in peer and runs under the exclusive lock.
  struct Handler {
    std::string_view name;
    void (Switchboard::*run)(Peer&);
    size_t cost;
    bool beforeSignIn = false;
    /// It changes nothing that the switchboards share, so others may relay meanwhile.
    bool relays = false;
  };
  static constexpr auto HANDLERS = std::to_array<Handler>({
      {"send_to_game", &Switchboard::SendToGame, PLAIN_COST, false, true},
      {"send_to_group", &Switchboard::SendToGroup, PLAIN_COST, false, true},
      {"send_to_user", &Switchboard::SendToUser, PLAIN_COST, false, true},
      {"request_ping", &Switchboard::RequestPing, PLAIN_COST, true},
      {"connect", &Switchboard::Connect, ROSTER_COST, true},
      {"join_game", &Switchboard::JoinGame, ROSTER_COST},
      {"exit_game", &Switchboard::ExitGame, ROSTER_COST},
      {"join_group", &Switchboard::JoinGroup, ROSTER_COST},
      {"exit_group", &Switchboard::ExitGroup, ROSTER_COST},
      {"change_username", &Switchboard::ChangeUsername, ROSTER_COST},
      {"request_player_counts", &Switchboard::RequestPlayerCounts, PLAIN_COST},
  });

  if (!command.Parse(_text)) {
    if (_peer.signedIn) LogDropped(_peer, "command", "it is unreadable, so the link ends");
    const std::scoped_lock lock(commons.mutex);
    // With an empty text `EndLink` sends nothing, so a peer that never signed in gets no last
    // event.
    EndLink(_peer, _peer.signedIn ? DISCONNECT_EVENT : "");
    return PLAIN_COST;
  }

  const auto* handler = std::ranges::find(HANDLERS, command.Text("command"), &Handler::name);
  const bool known = handler != HANDLERS.end();
  if (known && (_peer.signedIn || handler->beforeSignIn)) {
    Log::Verbose("{} from user {}", handler->name, _peer.userID);
    if (handler->relays) {
      // Other threads may relay at the same time, but nobody can enter, move or leave while the
      // recipients are being walked through.
      const std::shared_lock lock(commons.mutex);
      (this->*handler->run)(_peer);
    } else {
      const std::scoped_lock lock(commons.mutex);
      (this->*handler->run)(_peer);
    }
    return handler->cost;
  }
  if (_peer.signedIn) {
    LogDropped(_peer, command.Text("command"), "it is no command");
  } else {
    // Reached by unknown commands and also by known ones that need a sign-in, such as `join_game`
    // before `connect`.
    _peer.Close();
  }
  return PLAIN_COST;
}

void Switchboard::Connect(Peer& _peer) {
  const std::optional<int> userID = command.QuotedInt("user_id");
  const std::string_view clientID = command.Text("clientID");
  // A second `connect` on a signed-in link is refused just like a false claim. The log shows -1
  // for an id that could not be read.
  if (_peer.signedIn || !userID || !directory.IsSignedIn(clientID, *userID)) {
    Log::Info("Refused a link that claimed to be user {}.", userID.value_or(-1));
    EndLink(_peer, "");
    return;
  }

  _peer.userID = *userID;
  _peer.clientID = clientID;
  _peer.username = directory.Username(*userID).value_or("");
  // The user's earlier link must leave before the new one enters, since the lobby finds peers by
  // user id. With the same client id it is closed without a word; with another it is told of the
  // other device.
  if (Peer* earlier = lobby.Find(*userID))
    EndLink(*earlier, earlier->clientID == clientID ? "" : ANOTHER_DEVICE_EVENT);
  lobby.Enter(_peer);
  _peer.Send(CONNECTED_EVENT);
}

void Switchboard::RequestPing(Peer& _peer) { _peer.Send(PING_EVENT); }

void Switchboard::JoinGame(Peer& _peer) {
  const std::optional<int> gameID = command.QuotedInt("game_id");
  if (gameID && directory.StandingInInstance(_peer.userID, *gameID).player) {
    lobby.JoinGame(_peer, *gameID);
  } else {
    _peer.Send(NOT_IN_GAME_EVENT);
  }
}

void Switchboard::ExitGame(Peer& _peer) { lobby.ExitGame(_peer); }

void Switchboard::JoinGroup(Peer& _peer) {
  const std::optional<int> groupID = command.QuotedInt("group_id");
  if (groupID && directory.StandingInWorkshop(_peer.userID, *groupID).member) {
    lobby.JoinGroup(_peer, *groupID);
  } else {
    _peer.Send(NOT_IN_GROUP_EVENT);
  }
}

void Switchboard::ExitGroup(Peer& _peer) {
  // A late `exit_group` for group 3 must not pull the peer out of group 5, which it has joined
  // since.
  if (_peer.whereabouts.groupID == command.QuotedInt("group_id")) lobby.ExitGroup(_peer);
}

void Switchboard::ChangeUsername(Peer& _peer) {
  // The command is only a prompt to look up the stored name. Nothing is read from the command
  // itself, so a peer cannot choose a name here, and without a stored one the old name stays.
  if (std::optional<std::string> stored = directory.Username(_peer.userID))
    lobby.Rename(_peer, std::move(*stored));
}

void Switchboard::RequestPlayerCounts(Peer& _peer) {
  std::map<int, size_t> counts;
  // An id that is named twice yields one entry: 7, 7, 9 gives counts for 7 and 9.
  for (const int gameID : command.Ints("game_ids")) counts[gameID] = lobby.Game(gameID).size();
  _peer.Send(PlayerCountsEvent(counts));
}

void Switchboard::SendToGame(Peer& _peer) {
  const std::optional<int> gameID = OpenEnvelope(_peer, "recipient_game_id");
  if (!gameID) return;
  // Somebody outside the game may still send to it unless the command sets `must_be_member`; a
  // missing value counts as 0. The rules in `Relay` apply either way.
  if (_peer.whereabouts.gameID == gameID || !MustBeMember()) {
    Relay(_peer, Envelope::GAME, *gameID, lobby.Game(*gameID));
    return;
  }
  // An app takes `not_in_game` for a lost link. It announces a finished puzzle seconds late, when
  // the player may have left, and a removed player moves on until the host's word arrives.
  const bool innocent = event.Text("command") == "puzzle_finished" ||
                        directory.StandingInInstance(_peer.userID, *gameID).blocked;
  if (!innocent) _peer.Send(NOT_IN_GAME_EVENT);
}

void Switchboard::SendToGroup(Peer& _peer) {
  const std::optional<int> groupID = OpenEnvelope(_peer, "recipient_group_id");
  if (!groupID) return;
  if (_peer.whereabouts.groupID == groupID || !MustBeMember()) {
    Relay(_peer, Envelope::GROUP, *groupID, lobby.Group(*groupID));
  } else {
    _peer.Send(NOT_IN_GROUP_EVENT);
  }
}

void Switchboard::SendToUser(Peer& _peer) {
  const std::optional<int> userID = OpenEnvelope(_peer, "recipient_user_id");
  if (!userID) return;
  // If the user is not connected, the event is dropped without a log entry or an answer.
  if (Peer* recipient = lobby.Find(*userID)) Relay(_peer, Envelope::USER, *userID, {&recipient, 1});
}

std::optional<int> Switchboard::OpenEnvelope(Peer& _peer, std::string_view _recipientKey) {
  const std::optional<int> recipientID = command.QuotedInt(_recipientKey);
  const std::string_view text = command.Text("event");
  // On any failure `event` may still hold an earlier command's event, so callers must stop at an
  // empty result.
  if (recipientID && !HasControlByte(text) && event.Parse(text)) return recipientID;
  LogDropped(_peer, command.Text("command"), "it is malformed");
  return std::nullopt;
}

void Switchboard::Relay(Peer& _peer, Envelope _envelope, int _recipientID,
                        std::span<Peer* const> _recipients) {
  // `USER` comes only from `SendToUser`, with exactly one recipient, so `front` has an element. A
  // room may be empty.
  const Relaying relaying{_peer, _envelope, _recipientID,
                          _envelope == Envelope::USER ? _recipients.front() : nullptr, event};
  if (const std::string_view objection = rules.Objection(relaying); !objection.empty()) {
    LogDropped(_peer, event.Text("command"), objection);
    return;
  }

  // Empty if the event can go out as it came. The string must live until the loop ends, because
  // `text` may point into it.
  const std::string rewritten = rules.WithStoredName(relaying);
  const std::string_view text = rewritten.empty() ? command.Text("event") : rewritten;
  const std::optional<int> excluded = command.QuotedInt("exclude_user_id");
  // The 1 is for the command itself: in a room of 5 with the sender excluded, 4 events go out and
  // 5 is added to the game's work.
  uint64_t sent = 1;
  for (Peer* recipient : _recipients) {
    if (recipient->userID == excluded) continue;
    recipient->Send(text);
    ++sent;
  }
  // The game whose thread pays: the recipients' for a game, otherwise the sender's.
  const std::optional<int> gameID =
      _envelope == Envelope::GAME ? _recipientID : _peer.whereabouts.gameID;
  if (!gameID) return;
  // The commons' lock does not help here: relays hold it only shared, and `TakeWork` does not take
  // it at all.
  const std::scoped_lock lock(workMutex);
  work[*gameID] += sent;
}

void Switchboard::EndLink(Peer& _peer, std::string_view _lastEvent) {
  // The last event has to go out between leaving the lobby and closing the link.
  lobby.Leave(_peer);
  if (!_lastEvent.empty()) _peer.Send(_lastEvent);
  _peer.Close();
}

void Switchboard::SignInsChanged(int _userID) {
  const std::scoped_lock lock(commons.mutex);
  Peer* peer = lobby.Find(_userID);
  // The sign-in is checked for the client id of this very link, so the end of a sign-in elsewhere
  // leaves it alone.
  if (peer != nullptr && !directory.IsSignedIn(peer->clientID, _userID))
    EndLink(*peer, DISCONNECT_EVENT);
}

void Switchboard::PlayerRemoved(int _instanceID, int _userID) {
  const std::scoped_lock lock(commons.mutex);
  Peer* peer = lobby.Find(_userID);
  // A player who has already moved on to another game stays there.
  if (peer != nullptr && peer->whereabouts.gameID == _instanceID) lobby.ExitGame(*peer);
}

void Switchboard::InvitationEnded(int _instanceID, int _userID) {
  const std::scoped_lock lock(commons.mutex);
  commons.endedInvitations.Add(_instanceID, _userID);
}

void Switchboard::Announce(std::string _message) {
  const std::scoped_lock lock(commons.mutex);
  lobby.SendToEverybody(AnnouncementEvent(_message));
}

}  // namespace piecemeal::server
