#pragma once

#include <algorithm>
#include <chrono>
#include <deque>

namespace piecemeal::server {

/// Invitations that ended a moment ago. Apps report a cancellation only after the web service has
/// carried it out, when the store can no longer vouch for them.
class EndedInvitations {
 public:
  void Add(int _instanceID, int _userID) {
    if (entries.size() == CAPACITY) entries.pop_front();
    entries.push_back({_instanceID, _userID, std::chrono::steady_clock::now() + MEMORY});
  }

  [[nodiscard]] bool Contains(int _instanceID, int _userID) const {
    const auto now = std::chrono::steady_clock::now();
    return std::ranges::any_of(entries, [&](const Entry& _entry) {
      return _entry.instanceID == _instanceID && _entry.userID == _userID && now < _entry.forgetAt;
    });
  }

 private:
  static constexpr size_t CAPACITY = 4096;
  static constexpr std::chrono::minutes MEMORY{2};

  struct Entry {
    int instanceID;
    int userID;
    std::chrono::steady_clock::time_point forgetAt;
  };

  std::deque<Entry> entries;
};

}  // namespace piecemeal::server
