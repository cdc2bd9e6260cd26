#pragma once

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <boost/asio/ip/udp.hpp>

#include "base/voice_session.h"
#include "server/game/allowance.h"
#include "server/voice/gatekeeper.h"
#include "server/voice/hello_limits.h"

namespace piecemeal::server {

/// The relay's sessions and channels: takes datagrams in and hands datagrams out. Sound is sealed
/// anew for each listener, and never decoded.
class Exchange {
 public:
  using Endpoint = boost::asio::ip::udp::endpoint;
  using Time = Allowance::Time;
  using Sender = std::function<void(const Endpoint&, std::string_view)>;

  /// Without `_limits`, nobody's hellos are limited.
  Exchange(const VoiceKeyPair& _keys, Gatekeeper _gatekeeper, std::optional<HelloLimits> _limits,
           Sender _send);

  void Received(const Endpoint& _from, std::string_view _packet, Time _now);
  /// Ends the sessions that have fallen silent, and forgets addresses whose budget is whole again.
  void Sweep(Time _now);

 private:
  struct Session {
    uint32_t id;
    Caller caller;
    /// Where the welcome went. Sound goes nowhere else, so it cannot be aimed at a third party.
    Endpoint endpoint;
    VoiceSession cipher;
    VoiceKey appKey;
    std::string welcome;
    Time lastHeard;
    Allowance packets;
    uint32_t attempt = 0;
    std::optional<Channel> channel = std::nullopt;
  };

  /// A user's session takes the place of the earlier one only when its first datagram shows that
  /// the hello was not a recording.
  struct UserSessions {
    Session* confirmed = nullptr;
    Session* offered = nullptr;
  };

  void HelloReceived(const Endpoint& _from, std::string_view _packet, Time _now);
  bool MayOpenHello(Time _now);
  bool MayGreet(const Endpoint& _from, Time _now);
  Session* Offer(Caller _caller, const VoiceKey& _appKey, const Endpoint& _from, Time _now);
  void Confirm(Session& _session);
  void StayReceived(Session& _session, const VoiceStay& _stay);
  void SpeechReceived(Session& _speaker, VoiceSpeech _speech);
  void Move(Session& _session, std::optional<Channel> _channel);
  void TellStanding(Session& _session);
  void End(Session& _session);

  VoiceKeyPair keys;
  Gatekeeper gatekeeper;
  bool rateLimits;
  HelloLimits limits;
  Sender send;
  Allowance helloChecks;
  /// Only addresses that have sent a genuine hello, so a flood of junk cannot fill it.
  std::unordered_map<boost::asio::ip::address, Allowance> greetings;
  std::unordered_map<uint32_t, Session> sessions;
  std::unordered_map<int, UserSessions> users;
  std::map<Channel, std::vector<Session*>> channels;
};

}  // namespace piecemeal::server
