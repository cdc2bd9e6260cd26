/*
 * Checks a signed token and then asks the presence table whether it still fits where the caller
 * is. CheckLogin yields the Caller that CheckJoin and Belongs take later, and both of these look
 * presence up afresh, so an earlier answer is never relied on.
 */
#include "server/voice/gatekeeper.h"

#include "base/voice_names.h"

namespace piecemeal::server {

std::optional<Caller> Gatekeeper::CheckLogin(std::string_view _token,
                                             std::string_view _clientID) const {
  const std::optional<VoiceClaims> claims = Read(_token);
  // A token that names a channel is for joining, so it cannot serve as a login.
  if (!claims || !claims->channel.empty()) return std::nullopt;
  const std::optional<int> userID = UserOfVoiceAccount(segmentID, claims->accountName);
  if (!userID || !presence.Find(*userID, _clientID)) return std::nullopt;
  return Caller{*userID, claims->accountName, std::string(_clientID)};
}

std::optional<Channel> Gatekeeper::CheckJoin(const Caller& _caller, std::string_view _token) const {
  const std::optional<VoiceClaims> claims = Read(_token);
  const std::optional<Whereabouts> where = presence.Find(_caller.userID, _caller.clientID);
  if (!claims || !where || claims->accountName != _caller.accountName) return std::nullopt;

  // The expected name is built from the room in presence and compared whole, so the channel's id
  // never comes from the token's text.
  if (where->gameID && claims->channel == PuzzleVoiceChannel(segmentID, *where->gameID)) {
    return Channel{.isGroup = false, .id = *where->gameID};
  }
  if (where->groupID && claims->channel == WorkshopVoiceChannel(segmentID, *where->groupID)) {
    return Channel{.isGroup = true, .id = *where->groupID};
  }
  return std::nullopt;
}

bool Gatekeeper::Belongs(const Caller& _caller, Channel _channel) const {
  const std::optional<Whereabouts> where = presence.Find(_caller.userID, _caller.clientID);
  // An empty optional equals no id, so a caller who is in no group belongs to no group channel.
  return where && (_channel.isGroup ? where->groupID : where->gameID) == _channel.id;
}

std::optional<VoiceClaims> Gatekeeper::Read(std::string_view _token) const {
  std::optional<VoiceClaims> claims =
      ReadVoiceToken(_token, tokenKey, static_cast<int64_t>(clock.UnixTime()));
  if (!claims || claims->issuer != VOICE_ISSUER || claims->domain != VOICE_DOMAIN)
    return std::nullopt;
  return claims;
}

}  // namespace piecemeal::server
