#pragma once

#include <optional>
#include <string>
#include <string_view>

// The commands that ask the game server to pass an event on to other players.

namespace piecemeal {

/// The optional keys of an envelope for a game or a group.
struct Delivery {
  /// Normally the sender, who then does not get the event back.
  std::optional<int> exclude_user_id;
  /// Deliver only if the sender belongs to that game or group.
  bool must_be_member = false;
};

std::string GameEnvelope(int _instanceID, std::string_view _event, const Delivery& _delivery = {});
std::string GroupEnvelope(int _workshopID, std::string_view _event, const Delivery& _delivery = {});
std::string UserEnvelope(int _userID, std::string_view _event);

}  // namespace piecemeal
