#pragma once

#include <optional>
#include <string>

#include "base/voice_token.h"
#include "platform/clock.h"
#include "server/game/presence.h"

namespace piecemeal::server {

inline constexpr std::string_view VOICE_ISSUER = "piecemeal";
inline constexpr std::string_view VOICE_DOMAIN = "voice.piecemeal.invalid";

/// Somebody who has logged in to the relay.
struct Caller {
  int userID;
  std::string accountName;
  std::string clientID;
};

/// A channel, as the game or the group that it belongs to.
struct Channel {
  bool isGroup;
  int id;

  auto operator<=>(const Channel&) const = default;
};

/// Decides who may log in and who may be in which channel. Any app can sign any token, so the real
/// proof is the game server's word that this user, on this device, is in that room right now.
class Gatekeeper {
 public:
  Gatekeeper(int _segmentID, std::string _tokenKey, const Presence& _presence, const Clock& _clock)
      : segmentID(_segmentID), tokenKey(std::move(_tokenKey)), presence(_presence), clock(_clock) {}

  std::optional<Caller> CheckLogin(std::string_view _token, std::string_view _clientID) const;
  std::optional<Channel> CheckJoin(const Caller& _caller, std::string_view _token) const;
  bool Belongs(const Caller& _caller, Channel _channel) const;

 private:
  std::optional<VoiceClaims> Read(std::string_view _token) const;

  int segmentID;
  std::string tokenKey;
  const Presence& presence;
  const Clock& clock;
};

}  // namespace piecemeal::server
