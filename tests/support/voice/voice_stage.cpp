/*
 * Builds log-ins and tokens from the relay's own settings, and takes a talker through log-in and
 * then into a channel.
 */
#include "support/voice/voice_stage.h"

#include "base/voice_names.h"
#include "base/voice_token.h"

namespace piecemeal {

std::string VoiceStage::Token(int _userID, std::string _channel) const {
  const VoiceSettings settings = relay.SettingsFor("localhost");
  const auto expiry = static_cast<int64_t>(clock.UnixTime()) + 3600;
  return MakeVoiceToken(
      {settings.issuer, settings.domain, VoiceAccountName(1, _userID), std::move(_channel), expiry},
      settings.key);
}

VoiceLogin VoiceStage::LoginOf(int _userID) const {
  const VoiceSettings settings = relay.SettingsFor("localhost");
  return {settings.server, settings.relayKey, Token(_userID), ClientID(_userID)};
}

void Talker::Join(const VoiceLogin& _login, std::string _channelToken) {
  // The channel token waits inside the callback, since connecting starts only after a log-in
  // without an error. A failure of either step ends up in `error`.
  client->BeginLogin(
      _login, [this, token = std::move(_channelToken)](const std::string& _loginError) {
        error = _loginError;
        if (error.empty())
          client->BeginConnect(token, [this](const std::string& _error) { error = _error; });
      });
}

}  // namespace piecemeal
