#pragma once

#include <sys/types.h>

namespace piecemeal {

/// The least that a relay can do, in a process of its own: links form rooms in the order in which
/// they arrive, and whatever one sends is copied, unread, to the others in its room.
class BareForwarder {
 public:
  /// Forks, so make it before any thread.
  explicit BareForwarder(int _roomSize);
  ~BareForwarder();

  int port = 0;
  pid_t process = 0;
};

}  // namespace piecemeal
