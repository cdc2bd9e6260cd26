#pragma once

#include <map>
#include <set>

#include "platform/desktop/voice/desktop_voice.h"
#include "server/voice/voice_relay.h"
#include "support/simulated_clock.h"
#include "support/voice/simulated_audio.h"

namespace piecemeal {

/// The real voice relay on loopback, with the game server's word on who is where set by hand.
class VoiceStage {
 public:
  static std::string ClientID(int _userID) { return "device-" + std::to_string(_userID); }

  void Seat(int _userID, server::Whereabouts _where) {
    presence.Set(_userID, ClientID(_userID), _where);
  }
  /// A log-in token, or with a channel a connect token, that is good for an hour.
  std::string Token(int _userID, std::string _channel = "") const;
  VoiceLogin LoginOf(int _userID) const;

  SimulatedClock clock;
  server::Presence presence;
  server::VoiceKeys keys = server::VoiceKeys::Generate();
  server::VoiceRelay relay{{}, keys, presence, clock};
};

/// A voice layer with simulated devices and no app around it.
class Talker final : public VoiceListener {
 public:
  /// Logs in and then joins the channel. `Pump` sees it through.
  void Join(const VoiceLogin& _login, std::string _channelToken);
  void Pump() { client->RunOnce(); }
  bool IsInChannel() const { return client->AudioState() == VoiceChannelState::CONNECTED; }

  void VoiceOnParticipantAdded(const std::string& _accountName) override {
    if (mutedOnArrival.contains(_accountName)) client->SetLocalMute(_accountName, true);
    energy[_accountName] = 0;
  }
  void VoiceOnParticipantValueUpdated(const std::string& _accountName,
                                      double _audioEnergy) override {
    energy[_accountName] = _audioEnergy;
  }

  std::set<std::string> mutedOnArrival;
  std::map<std::string, double> energy;
  std::string error;
  SimulatedAudio audio;
  DesktopVoice voice{audio};
  std::unique_ptr<VoiceClient> client = voice.MakeClient(*this);
};

}  // namespace piecemeal
