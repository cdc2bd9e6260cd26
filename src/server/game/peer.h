#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "server/game/presence.h"

namespace piecemeal::server {

/// One app's link, as the parts of the game server that know nothing of sockets see it.
class Peer {
 public:
  virtual ~Peer() = default;

  /// Queues an event. Never calls back, so it is safe in the middle of a walk over a room.
  virtual void Send(std::string_view _event) = 0;
  /// Ends the link once what is queued has gone out. Never calls back either.
  virtual void Close() = 0;

  /// Read by the link's own thread; changed by whichever thread handles the change.
  std::atomic<bool> signedIn = false;
  int userID = 0;
  std::string clientID;
  std::string username;
  Whereabouts whereabouts;
  int refusals = 0;  ///< Commands dropped so far.
};

}  // namespace piecemeal::server
