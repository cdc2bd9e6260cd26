/*
 * Logs in at a relay over UDP, then carries sealed messages both ways. Until there is a session,
 * Tick repeats the hello and Receive takes each packet for a possible welcome; after that, Tick
 * repeats the wanted stay and the session opens what arrives. Both repeats are paced by
 * nextRepeat. A refusal or a long silence ends in Fail, after which Tick does nothing.
 */
#include "platform/desktop/voice/relay_link.h"

#include <QHostInfo>
#include <QUrl>

namespace piecemeal {
namespace {
using namespace std::chrono_literals;

constexpr auto RETRY_PERIOD = 250ms;
constexpr auto KEEP_ALIVE_PERIOD = 1s;
// With a try every 250 ms, a log-in gets about 40 tries before it is given up.
constexpr auto PATIENCE = 10s;
/// Bounds one tick, so that a flood cannot starve the speaker.
constexpr int MAX_PACKETS_PER_TICK = 500;

}  // namespace

RelayLink::RelayLink(const VoiceLogin& _login, Listener& _listener, Time _now)
    : listener(_listener), relayKey(VoiceKeyFromHex(_login.relayKey)), lastHeard(_now) {
  const QUrl address("udp://" + QString::fromStdString(_login.server));
  // The listener may only be called from Tick, so bad log-in data just leaves the hello empty, and
  // the first Tick reports it.
  if (!relayKey || address.port() <= 0) return;
  hello = SealHello(_login.token, _login.clientID, keys, *relayKey);
  const auto port = static_cast<quint16>(address.port());
  // With the socket as context, Qt drops the callback if the link is destroyed before the lookup
  // ends.
  QHostInfo::lookupHost(address.host(), &socket, [this, port](const QHostInfo& _host) {
    // Nothing tells a datagram socket to try a name's next address, and IPv4 is the likelier.
    QList<QHostAddress> addresses = _host.addresses();
    std::ranges::sort(addresses, {}, &QHostAddress::protocol);
    if (!addresses.isEmpty()) socket.connectToHost(addresses.first(), port);
  });
}

RelayLink::~RelayLink() { Send(VoiceGoodbye{}); }

void RelayLink::SetChannel(std::string _token) {
  // The higher attempt number lets Receive ignore answers to earlier requests that are still on
  // their way.
  stay = {stay.attempt + 1, std::move(_token)};
  nextRepeat = {};
}

void RelayLink::Send(const VoiceMessage& _message) {
  if (session) Write(session->Seal(_message));
}

void RelayLink::Tick(Time _now) {
  if (hello.empty()) Fail("the relay's address or key is missing");
  if (failed) return;

  const bool connected = socket.state() == QAbstractSocket::ConnectedState;
  std::array<char, MAX_VOICE_PACKET_SIZE> packet{};
  for (int i = 0; i < MAX_PACKETS_PER_TICK && connected && !failed && socket.hasPendingDatagrams();
       ++i) {
    const qint64 size = socket.readDatagram(packet.data(), packet.size());
    if (size > 0) Receive({packet.data(), static_cast<size_t>(size)}, _now);
  }

  if (_now - lastHeard > PATIENCE) Fail("the relay does not answer");
  if (failed || !connected || _now < nextRepeat) return;
  lastRepeat = _now;
  nextRepeat = _now + RETRY_PERIOD;
  Write(session ? session->Seal(stay) : hello);
}

void RelayLink::Receive(std::string_view _packet, Time _now) {
  if (!session) {
    WelcomeReceived(_packet, _now);
    return;
  }
  std::optional<VoiceMessage> message = session->Open(_packet);
  if (!message) return;
  // Only a packet that the session could open counts as a sign of life.
  lastHeard = _now;

  if (auto* speech = std::get_if<VoiceSpeech>(&*message)) {
    listener.SpeechReceived(std::move(*speech));
  } else if (const auto* standing = std::get_if<VoiceStanding>(&*message);
             standing != nullptr && standing->attempt == stay.attempt) {
    // An answer slows the repeats down, counted from the last sending: sent at 0 ms and answered
    // at 40 ms, the stay goes out again at 1000 ms, not at 250.
    nextRepeat = lastRepeat + KEEP_ALIVE_PERIOD;
    listener.StandingReceived(standing->inChannel);
  }
}

void RelayLink::WelcomeReceived(std::string_view _packet, Time _now) {
  const std::optional<VoiceWelcome> welcome =
      relayKey ? OpenWelcome(_packet, keys, *relayKey) : std::nullopt;
  if (!welcome) return;
  if (welcome->sessionID != VoiceWelcome::REFUSED) {
    session = VoiceSession::Start(VoiceSession::End::APP, welcome->sessionID, keys,
                                  welcome->relaySessionKey);
  }
  // A refusal and a session that could not be started both end here.
  if (!session) {
    Fail("the relay refused the log-in");
    return;
  }
  lastHeard = _now;
  nextRepeat = {};
  listener.LoggedIn();
}

void RelayLink::Write(std::string_view _packet) {
  if (socket.state() == QAbstractSocket::ConnectedState)
    socket.write(_packet.data(), std::ssize(_packet));
}

void RelayLink::Fail(const std::string& _reason) {
  if (!std::exchange(failed, true)) listener.LinkFailed(_reason);
}

}  // namespace piecemeal
