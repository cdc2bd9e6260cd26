#pragma once

#include <string>
#include <string_view>

#include "server/game/ended_invitations.h"
#include "server/game/flat_object.h"
#include "server/game/game_directory.h"
#include "server/game/peer.h"

namespace piecemeal::server {

enum class Envelope { GAME, GROUP, USER };

/// One event on its way from an app to a game, a group or a user.
struct Relaying {
  const Peer& sender;
  Envelope envelope;
  int recipientID;
  const Peer* recipient;  ///< The user's link for `Envelope::USER`, else null.
  const FlatObject& event;
};

/// Decides which events may be relayed. Apps believe whatever reaches them, so all checking of
/// who may say what to whom happens here.
class EventRules {
 public:
  EventRules(GameDirectory& _directory, const EndedInvitations& _ended)
      : directory(_directory), ended(_ended) {}

  /// Why the event must be dropped, or empty when it may pass. A piece action inside the sender's
  /// own game is judged without asking the store.
  [[nodiscard]] std::string_view Objection(const Relaying& _relaying) const;

  /// For an accepted event that carries a user's name: the event with the name that the store
  /// holds. Empty for all other events, which pass byte for byte.
  [[nodiscard]] std::string WithStoredName(const Relaying& _relaying) const;

 private:
  GameDirectory& directory;
  const EndedInvitations& ended;
};

}  // namespace piecemeal::server
