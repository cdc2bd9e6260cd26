// The voice packets, from a speaker through the relay to the listeners' decoders. The apps here
// hold real keys, so that hostile content gets past the seals. Each line is a letter for the step,
// a digit for the app that takes it, and the step's bytes.

#include <array>

#include "base/voice_names.h"
#include "base/voice_token.h"
#include "fuzz/target.h"
#include "platform/desktop/voice/mixer.h"
#include "server/game/presence.h"
#include "server/voice/exchange.h"
#include "support/simulated_clock.h"

namespace piecemeal::fuzz {
namespace {

using namespace server;

constexpr int SEGMENT = 1;
constexpr int APPS = 4;
constexpr std::string_view TOKEN_KEY = "every app is told this";

/// Its user id is its place in the list, and so is its port.
struct App {
  std::optional<VoiceKeyPair> keys;
  std::optional<VoiceSession> session;
  Whereabouts whereabouts{.gameID = 1, .groupID = std::nullopt};
  std::uint32_t attempt = 0;
  Mixer mixer;
};

std::string DeviceOf(int _user) { return "device-" + std::to_string(_user); }

std::string Token(std::string _accountName, std::string _channel) {
  return MakeVoiceToken({std::string(VOICE_ISSUER), std::string(VOICE_DOMAIN),
                         std::move(_accountName), std::move(_channel), INT64_MAX},
                        TOKEN_KEY);
}

class Session {
 public:
  explicit Session(const VoiceKeyPair& _relayKeys) : relayKeys(_relayKeys) {
    for (int user = 0; user < APPS; ++user) {
      presence.Set(user, DeviceOf(user), apps[user].whereabouts);
    }
  }

  void Play(char _step, int _user, const std::string& _bytes) {
    App& app = apps[sender = _user];
    const std::string ownName = VoiceAccountName(SEGMENT, _user);
    switch (_step) {
      // A hello under that name or the app's own, or with the bytes for a token.
      case 'h': return Greet(Token(_bytes.empty() ? ownName : _bytes, ""));
      case 'H': return Greet(_bytes);
      // A wish to be in that channel.
      case 'c':
        if (app.session) Send(app.session->Seal(VoiceStay{++app.attempt, Token(ownName, _bytes)}));
        return;
      // Any bytes, properly sealed.
      case 's':
        if (app.session) Send(app.session->SealBytes(_bytes));
        return;
      // The last datagram again, perhaps from another app, with these bits flipped.
      case 'r': return Send(Flipped(lastDatagram, _bytes));
      // The user goes to another game and group.
      case 'g': return Move(_bytes + "00");
      // A second passes for each byte.
      case 't': return exchange.Sweep(now += std::chrono::seconds(_bytes.size()));
      // The app plays a frame.
      case 'p': app.mixer.Next(); return;
      default: Send(_bytes); return Receive(app, _bytes);
    }
  }

 private:
  static std::string Flipped(std::string _bytes, std::string_view _mask) {
    for (std::size_t i = 0; i < std::min(_bytes.size(), _mask.size()); ++i) _bytes[i] ^= _mask[i];
    return _bytes;
  }

  void Greet(std::string_view _token) {
    App& app = apps[sender];
    app.keys = VoiceKeyPair::Generate();
    app.session.reset();
    Send(SealHello(_token, DeviceOf(sender), *app.keys, relayKeys.publicKey));
  }

  void Move(std::string_view _digits) {
    constexpr int ROOMS = 3;
    const auto room = [](int _id) { return _id == 0 ? std::nullopt : std::optional(_id); };
    apps[sender].whereabouts = {room(Pick(_digits[0], ROOMS)), room(Pick(_digits[1], ROOMS))};
    presence.Set(sender, DeviceOf(sender), apps[sender].whereabouts);
  }

  void Send(std::string_view _datagram) {
    lastDatagram = _datagram.substr(0, MAX_VOICE_PACKET_SIZE);
    exchange.Received({boost::asio::ip::address_v4::loopback(), static_cast<uint16_t>(sender)},
                      lastDatagram, now);
  }

  void Deliver(const Exchange::Endpoint& _to, std::string_view _datagram) {
    Expect(_datagram.size() <= MAX_VOICE_PACKET_SIZE, "every datagram fits the apps' buffer");
    Expect(!_datagram.starts_with(static_cast<char>(VoicePacketType::WELCOME)) ||
               _datagram.size() <= lastDatagram.size(),
           "a hello cannot be used to flood a third party");
    Receive(apps.at(_to.port()), _datagram);
  }

  void Receive(App& _app, std::string_view _datagram) {
    if (!_app.keys) return;
    if (!_app.session) {
      const auto welcome = OpenWelcome(_datagram, *_app.keys, relayKeys.publicKey);
      if (!welcome || welcome->sessionID == VoiceWelcome::REFUSED) return;
      _app.session = VoiceSession::Start(VoiceSession::End::APP, welcome->sessionID, *_app.keys,
                                         welcome->relaySessionKey);
      return;
    }
    std::optional<VoiceMessage> message = _app.session->Open(_datagram);
    if (auto* speech = message ? std::get_if<VoiceSpeech>(&*message) : nullptr) Hear(_app, *speech);
  }

  void Hear(App& _listener, const VoiceSpeech& _speech) {
    Expect(_speech.speaker == VoiceAccountName(SEGMENT, sender), "speech names its speaker",
           _speech.speaker);
    const Whereabouts& here = _listener.whereabouts;
    const Whereabouts& there = apps[sender].whereabouts;
    Expect((here.gameID && here.gameID == there.gameID) ||
               (here.groupID && here.groupID == there.groupID),
           "speech stays in its room");
    if (_listener.mixer.Put(_speech)) _listener.mixer.SetAudible(_speech.speaker, true);
  }

  const VoiceKeyPair& relayKeys;
  std::array<App, APPS> apps;
  int sender = 0;
  std::string lastDatagram;
  SimulatedClock clock;
  Exchange::Time now;
  Presence presence;
  Exchange exchange{relayKeys, Gatekeeper(SEGMENT, std::string(TOKEN_KEY), presence, clock),
                    HelloLimits(), std::bind_front(&Session::Deliver, this)};
};

struct VoicePacketsTarget final : Target {
  void Run(std::string_view _input) override {
    Session session(relayKeys);
    for (const std::string_view line : Split(_input, '\n')) {
      if (line.size() > 1) session.Play(line[0], Pick(line[1], APPS), Unescape(line.substr(2)));
    }
  }

  const VoiceKeyPair relayKeys = VoiceKeyPair::Generate();
};

}  // namespace

std::unique_ptr<Target> VoicePackets() { return std::make_unique<VoicePacketsTarget>(); }

}  // namespace piecemeal::fuzz
