#include "server/web/http/connection_table.h"

#include <sys/socket.h>

namespace piecemeal::server {

bool ConnectionTable::Admit(const std::string& _group) {
  const std::lock_guard lock(mutex);
  if (const auto found = countByGroup.find(_group); limits.maxPerGroup > 0 &&
                                                    found != countByGroup.end() &&
                                                    found->second >= limits.maxPerGroup) {
    return false;
  }
  if (static_cast<int>(entries.size()) - dropping < limits.maxConnections) return true;
  // A sender that is slow over a few hundred bytes of headers loses its place before anybody
  // whose request is under way.
  if (awaitingHeaders.empty()) return false;
  const void* longestWaiting = awaitingHeaders.begin()->second;
  Drop(longestWaiting, entries.at(longestWaiting));
  return true;
}

void ConnectionTable::Opened(const void* _id, int _socket, const std::string& _group) {
  const std::lock_guard lock(mutex);
  ++countByGroup[_group];
  const Time deadline = Deadline(limits.headerDeadline);
  entries.insert_or_assign(
      _id,
      Entry{.socket = _socket, .group = _group, .deadline = deadline, .awaitingHeaders = true});
  awaitingHeaders.emplace(deadline, _id);
}

void ConnectionTable::Closed(const void* _id) {
  const std::lock_guard lock(mutex);
  const auto found = entries.find(_id);
  if (found == entries.end()) return;
  Entry& entry = found->second;
  if (entry.dropped) --dropping;
  if (entry.awaitingHeaders) awaitingHeaders.erase({entry.deadline, _id});
  const auto group = countByGroup.find(entry.group);
  if (--group->second == 0) countByGroup.erase(group);
  entries.erase(found);
}

void ConnectionTable::DropOverdue() {
  const std::lock_guard lock(mutex);
  const Time now = std::chrono::steady_clock::now();
  for (auto& [id, entry] : entries) {
    if (entry.deadline < now) Drop(id, entry);
  }
}

void ConnectionTable::Restart(const void* _id, bool _awaitingHeaders,
                              std::chrono::milliseconds _allowance) {
  const std::lock_guard lock(mutex);
  const auto found = entries.find(_id);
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
  if (_entry.awaitingHeaders) awaitingHeaders.erase({_entry.deadline, _id});
  _entry.awaitingHeaders = false;
}

}  // namespace piecemeal::server
