/*
 * The fixed events are finished JSON texts that can be sent as they stand, while those that carry
 * members, counts or a message are put together as a new string on each call.
 */
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "server/game/peer.h"

/// The events that the game server writes itself, as opposed to those that it passes on.
namespace piecemeal::server {

inline constexpr std::string_view CONNECTED_EVENT = R"({"command":"connected"})";
inline constexpr std::string_view DISCONNECT_EVENT = R"({"command":"disconnect"})";
inline constexpr std::string_view PING_EVENT = R"({"command":"ping"})";
inline constexpr std::string_view NOT_IN_GAME_EVENT = R"({"command":"not_in_game"})";
inline constexpr std::string_view NOT_IN_GROUP_EVENT = R"({"command":"not_in_group"})";
inline constexpr std::string_view ANOTHER_DEVICE_EVENT = R"({"command":"login_on_another_device"})";

std::string MembersEvent(std::span<Peer* const> _members);
std::string GroupMembersEvent(std::span<Peer* const> _members);
// The keys are game ids, and a game that nobody is in may stand there with 0.
std::string PlayerCountsEvent(const std::map<int, size_t>& _playersByGame);
std::string AnnouncementEvent(std::string_view _message);

}  // namespace piecemeal::server
