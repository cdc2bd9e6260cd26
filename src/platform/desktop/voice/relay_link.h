#pragma once

#include <QUdpSocket>
#include <chrono>

#include "base/voice_session.h"
#include "platform/voice.h"

namespace piecemeal {

/// One log-in at the relay, from the hello to the goodbye.
class RelayLink {
 public:
  using Time = std::chrono::steady_clock::time_point;

  /// Called only from inside `Tick`. The link must not be destroyed from inside these calls.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void LoggedIn() = 0;
    /// The log-in failed or was lost, and the link is of no further use.
    virtual void LinkFailed(const std::string& _reason) = 0;
    /// The relay's latest word on the channel last asked for. It repeats itself.
    virtual void StandingReceived(bool _inChannel) = 0;
    virtual void SpeechReceived(VoiceSpeech _speech) = 0;
  };

  RelayLink(const VoiceLogin& _login, Listener& _listener, Time _now);
  ~RelayLink();

  /// Asks for the channel that the token names, or for none with an empty token.
  void SetChannel(std::string _token);
  void Send(const VoiceMessage& _message);
  /// Reads what has arrived, and repeats what the relay has not answered.
  void Tick(Time _now);

 private:
  void Receive(std::string_view _packet, Time _now);
  void WelcomeReceived(std::string_view _packet, Time _now);
  void Write(std::string_view _packet);
  void Fail(const std::string& _reason);

  Listener& listener;
  QUdpSocket socket;
  VoiceKeyPair keys = VoiceKeyPair::Generate();
  std::optional<VoiceKey> relayKey;
  std::string hello;
  std::optional<VoiceSession> session;
  VoiceStay stay;
  bool failed = false;
  Time lastHeard;
  Time nextRepeat;
  Time lastRepeat;
};

}  // namespace piecemeal
