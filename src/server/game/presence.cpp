#include "server/game/presence.h"

#include <sodium/utils.h>

namespace piecemeal::server {

void Presence::Set(int _userID, std::string_view _clientID, Whereabouts _whereabouts) {
  const std::scoped_lock lock(mutex);
  entries[_userID] = {std::string(_clientID), _whereabouts};
}

void Presence::Remove(int _userID) {
  const std::scoped_lock lock(mutex);
  entries.erase(_userID);
}

std::optional<Whereabouts> Presence::Find(int _userID, std::string_view _clientID) const {
  const std::scoped_lock lock(mutex);
  const auto found = entries.find(_userID);
  if (found == entries.end()) return std::nullopt;

  // A client id is a credential, so the time taken must not tell how much of a guess was right.
  const std::string& known = found->second.clientID;
  if (known.size() != _clientID.size() ||
      sodium_memcmp(known.data(), _clientID.data(), known.size()) != 0) {
    return std::nullopt;
  }
  return found->second.whereabouts;
}

}  // namespace piecemeal::server
