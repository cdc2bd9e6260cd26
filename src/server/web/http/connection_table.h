#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace piecemeal::server {

struct ConnectionLimits {
  /// Open at once. A full table makes room by closing the connection that has waited longest for
  /// its headers, or else the oldest of the group that holds the most, so that a flood of stalled
  /// senders cannot keep anybody else out.
  int maxConnections = 0;
  /// For one address group; 0 for no limit.
  int maxPerGroup = 0;
  /// How long a connection may take over its request headers, from its opening or its last reply.
  std::chrono::milliseconds headerDeadline{};
  /// How long a request may take from its headers to its reply's last byte.
  std::chrono::milliseconds requestDeadline{};
};

/// The open connections of the web service, each known by an opaque id and its socket, counted by
/// the address group that they come from. Closes them by shutting their sockets down, which the
/// serving loop then notices. Its deadlines are in real time, like the sockets' own. For any
/// thread.
class ConnectionTable {
 public:
  explicit ConnectionTable(const ConnectionLimits& _limits) : limits(_limits) {}

  /// Before a connection from `_group` is taken on; false to turn it away. May close another to
  /// make room.
  [[nodiscard]] bool Admit(const std::string& _group);
  int MaxConnections() const { return limits.maxConnections; }

  void Opened(const void* _id, int _socket, const std::string& _group);
  /// Its request's headers are in; the request deadline begins.
  void HeadersDone(const void* _id) { Restart(_id, false, limits.requestDeadline); }
  /// Its reply has gone, and it may send another request.
  void Replied(const void* _id) { Restart(_id, true, limits.headerDeadline); }
  /// Must come before its socket is closed.
  void Closed(const void* _id);

  void DropOverdue();

 private:
  using Time = std::chrono::steady_clock::time_point;

  struct Entry {
    int socket;
    std::string group;
    Time opened;
    Time deadline;
    bool awaitingHeaders;
    bool dropped = false;
  };

  struct Group {
    int count = 0;  ///< Open, including those shut down and not yet closed.
    /// Those not shut down, oldest first.
    std::set<std::pair<Time, const void*>> live;
  };

  void Restart(const void* _id, bool _awaitingHeaders, std::chrono::milliseconds _allowance);
  void Drop(const void* _id, Entry& _entry);
  /// Adds the connection to its group's live ones, or takes it away.
  void ChangeLive(const Entry& _entry, const void* _id, bool _live);
  static Time Deadline(std::chrono::milliseconds _allowance) {
    return std::chrono::steady_clock::now() + _allowance;
  }

  ConnectionLimits limits;
  std::mutex mutex;
  std::unordered_map<const void*, Entry> entries;
  std::map<std::string, Group, std::less<>> groups;
  /// The groups that have live connections, by how many: the most crowded last.
  std::set<std::pair<std::size_t, std::string>> byLiveCount;
  /// Those awaiting headers, soonest deadline first: the longest waiting.
  std::set<std::pair<Time, const void*>> awaitingHeaders;
  int dropping = 0;  ///< Shut down, and not yet closed.
};

}  // namespace piecemeal::server
