/*
 * Keeps account of the open connections and picks the one to give way when the table is full.
 * Dropping one only shuts its socket down and takes it out of the ordered sets that victims are
 * picked from; its entry stays until Closed. Those sets hold keys built from deadlines and counts,
 * so an old key must be erased before its value changes. Drop and ChangeLive expect the mutex to
 * be held already.
 */
#include "server/web/http/connection_table.h"

#include <sys/socket.h>

namespace piecemeal::server {

bool ConnectionTable::Admit(const std::string& _group) {
  const std::lock_guard lock(mutex);
  const auto found = groups.find(_group);
  if (limits.maxPerGroup > 0 && found != groups.end() &&
      found->second.count >= limits.maxPerGroup) {
    return false;
  }
  // Connections already shut down do not count: with a limit of 100, 103 entries of which 4 are
  // dropping make 99, and the newcomer gets in. Nothing is reserved here; the entry appears with
  // Opened.
  if (static_cast<int>(entries.size()) - dropping < limits.maxConnections) return true;
  // A sender that is slow over a few hundred bytes of headers loses its place before anybody
  // whose request is under way.
  if (!awaitingHeaders.empty()) {
    const void* longestWaiting = awaitingHeaders.begin()->second;
    Drop(longestWaiting, entries.at(longestWaiting));
    return true;
  }
  // Otherwise a body that trickles in, or a reply that is read slowly, holds its place for minutes:
  // the group that holds the most then gives up its oldest, unless the newcomer's holds as many.
  if (byLiveCount.empty()) return false;
  const auto [most, crowded] = *byLiveCount.rbegin();
  // A group with 5 live connections gives way to a newcomer whose group has 4, but not to one
  // whose group has 5.
  if (most <= (found == groups.end() ? 0 : found->second.live.size())) return false;
  const void* oldest = groups.at(crowded).live.begin()->second;
  Drop(oldest, entries.at(oldest));
  return true;
}

void ConnectionTable::Opened(const void* _id, int _socket, const std::string& _group) {
  const std::lock_guard lock(mutex);
  const Time now = std::chrono::steady_clock::now();
  const Time deadline = now + limits.headerDeadline;
  const auto& [entry, added] = entries.insert_or_assign(_id, Entry{.socket = _socket,
                                                                   .group = _group,
                                                                   .opened = now,
                                                                   .deadline = deadline,
                                                                   .awaitingHeaders = true});
  // Creates the group if need be, and so must come before ChangeLive, which throws for an unknown
  // one.
  ++groups[_group].count;
  ChangeLive(entry->second, _id, true);
  awaitingHeaders.emplace(deadline, _id);
}

void ConnectionTable::Closed(const void* _id) {
  const std::lock_guard lock(mutex);
  const auto found = entries.find(_id);
  if (found == entries.end()) return;
  Entry& entry = found->second;
  if (entry.dropped) {
    --dropping;
  } else {
    ChangeLive(entry, _id, false);
  }
  if (entry.awaitingHeaders) awaitingHeaders.erase({entry.deadline, _id});
  const auto group = groups.find(entry.group);
  // The group goes with its last connection, so the map does not grow with every address ever
  // seen.
  if (--group->second.count == 0) groups.erase(group);
  entries.erase(found);
}

void ConnectionTable::DropOverdue() {
  const std::lock_guard lock(mutex);
  const Time now = std::chrono::steady_clock::now();
  // Drop leaves the entry in the map, so the iteration stays valid.
  for (auto& [id, entry] : entries) {
    if (entry.deadline < now) Drop(id, entry);
  }
}

void ConnectionTable::Restart(const void* _id, bool _awaitingHeaders,
                              std::chrono::milliseconds _allowance) {
  const std::lock_guard lock(mutex);
  const auto found = entries.find(_id);
  // A dropped connection must not return to the waiting set, where Admit could pick it again and
  // free no place.
  if (found == entries.end() || found->second.dropped) return;
  Entry& entry = found->second;
  if (entry.awaitingHeaders) awaitingHeaders.erase({entry.deadline, _id});
  entry.deadline = Deadline(_allowance);
  entry.awaitingHeaders = _awaitingHeaders;
  if (_awaitingHeaders) awaitingHeaders.emplace(entry.deadline, _id);
}

void ConnectionTable::Drop(const void* _id, Entry& _entry) {
  if (_entry.dropped) return;
  shutdown(_entry.socket, SHUT_RDWR);
  _entry.dropped = true;
  ++dropping;
  ChangeLive(_entry, _id, false);
  if (_entry.awaitingHeaders) awaitingHeaders.erase({_entry.deadline, _id});
  _entry.awaitingHeaders = false;
}

void ConnectionTable::ChangeLive(const Entry& _entry, const void* _id, bool _live) {
  Group& group = groups.at(_entry.group);
  byLiveCount.erase({group.live.size(), _entry.group});
  if (_live) {
    group.live.emplace(_entry.opened, _id);
  } else {
    group.live.erase({_entry.opened, _id});
  }
  if (!group.live.empty()) byLiveCount.emplace(group.live.size(), _entry.group);
}

}  // namespace piecemeal::server
