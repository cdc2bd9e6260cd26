#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace piecemeal::server {

/// The game and the group that a connected user is in.
struct Whereabouts {
  std::optional<int> gameID;
  std::optional<int> groupID;
};

/// The lobby's notice board: who is connected, from which device, and where. The game server
/// writes it and any thread may read it.
class Presence {
 public:
  void Set(int _userID, std::string_view _clientID, Whereabouts _whereabouts);
  void Remove(int _userID);

  /// Nothing unless the user is connected from that very device.
  [[nodiscard]] std::optional<Whereabouts> Find(int _userID, std::string_view _clientID) const;

 private:
  struct Entry {
    std::string clientID;
    Whereabouts whereabouts;
  };

  mutable std::mutex mutex;
  std::unordered_map<int, Entry> entries;
};

}  // namespace piecemeal::server
