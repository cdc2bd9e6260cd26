#pragma once

#include <chrono>

#include <sys/types.h>

namespace piecemeal {

/// The least that a relay can do, in a process of its own: links form rooms in the order in which
/// they arrive, and each whole command that one sends is copied, unread, to the others in its room.
/// It drops nothing: what a socket does not take waits for it. What a link is owed in one turn of
/// its loop leaves in one write, as a good relay would send it, and its turns are as long as the
/// relay's, so that it saves what the relay saves by them.
class BareForwarder {
 public:
  /// Forks, so make it before any thread.
  BareForwarder(int _roomSize, std::chrono::microseconds _turn);
  ~BareForwarder();
  BareForwarder(const BareForwarder&) = delete;

  int port = 0;
  pid_t process = 0;
};

}  // namespace piecemeal
