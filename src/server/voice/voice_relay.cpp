/*
 * Runs an Exchange over a UDP socket on a single thread. Receiving and sweeping each start
 * themselves again from their own handlers, so the io_context has work until it is stopped. Since
 * the handlers all run on that thread, the exchange and the receive buffer need no lock.
 */
#include "server/voice/voice_relay.h"

#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <fmt/format.h>

#include "server/voice/exchange.h"

namespace piecemeal::server {
namespace {
namespace asio = boost::asio;
using asio::ip::udp;

constexpr std::chrono::seconds SWEEP_PERIOD{1};

}  // namespace

class VoiceRelay::Loop {
 public:
  // The socket is bound before `port` is read from it, so a configured port of 0 turns into the
  // one that the system picked.
  Loop(const VoiceRelayOptions& _options, const VoiceKeyPair& _keys, Gatekeeper _gatekeeper)
      : socket(context, udp::endpoint(asio::ip::make_address(_options.address),
                                      static_cast<uint16_t>(_options.port))),
        port(socket.local_endpoint().port()),
        exchange(
            _keys, std::move(_gatekeeper),
            _options.rateLimits ? std::optional(_options.hellos) : std::nullopt,
            [this](const udp::endpoint& _to, std::string_view _packet) { Send(_to, _packet); }) {
    // A full send buffer then makes send_to fail at once instead of holding up the thread that
    // also receives.
    socket.non_blocking(true);
    Receive();
    SweepLater();
    // Started last: the first receive and the first timer are already pending, so run() does not
    // return for lack of work.
    thread = std::jthread([this] { context.run(); });
  }

  // Without the stop, joining the thread would wait forever, as the handlers keep giving run() new
  // work.
  ~Loop() { context.stop(); }

  int Port() const { return port; }

 private:
  void Receive() {
    // There is one buffer and one sender address, so the next receive starts only after Received
    // has returned. The view it is given is overwritten after that.
    socket.async_receive_from(
        asio::buffer(packet), from, [this](boost::system::error_code _error, size_t _size) {
          if (!_error)
            exchange.Received(from, {packet.data(), _size}, std::chrono::steady_clock::now());
          Receive();
        });
  }

  /// Sound that cannot leave now is worth nothing later, so nothing is queued.
  void Send(const udp::endpoint& _to, std::string_view _packet) {
    boost::system::error_code ignored;
    socket.send_to(asio::buffer(_packet), _to, 0, ignored);
  }

  void SweepLater() {
    timer.expires_after(SWEEP_PERIOD);
    timer.async_wait([this](boost::system::error_code) {
      exchange.Sweep(std::chrono::steady_clock::now());
      SweepLater();
    });
  }

  asio::io_context context{1};
  udp::socket socket;
  int port;
  asio::steady_timer timer{context};
  std::array<char, MAX_VOICE_PACKET_SIZE> packet{};
  udp::endpoint from;
  Exchange exchange;
  std::jthread thread;  ///< Last, so that it is joined before anything it uses goes away.
};

VoiceRelay::VoiceRelay(const VoiceRelayOptions& _options, const VoiceKeys& _keys,
                       const Presence& _presence, const Clock& _clock)
    : keys(_keys) {
  // A malformed address and a failed bind both arrive as system_error, so one handler covers them.
  try {
    loop = std::make_unique<Loop>(_options, keys.relay,
                                  Gatekeeper(_options.segmentID, keys.tokenKey, _presence, _clock));
  } catch (const boost::system::system_error& error) {
    throw std::runtime_error(fmt::format("The voice relay cannot listen on {} port {}: {}",
                                         _options.address, _options.port, error.code().message()));
  }
}

// Defined here because unique_ptr can delete a Loop only where the class is complete.
VoiceRelay::~VoiceRelay() = default;

int VoiceRelay::Port() const { return loop->Port(); }

VoiceSettings VoiceRelay::SettingsFor(std::string_view _host) const {
  // Only an IPv6 address has a colon in it, provided that the host comes without a port. With port
  // 5000, "::1" gives "[::1]:5000" and "localhost" gives "localhost:5000".
  const bool isIPv6 = _host.find(':') != std::string_view::npos;
  return {.issuer = std::string(VOICE_ISSUER),
          .domain = std::string(VOICE_DOMAIN),
          .server =
              isIPv6 ? fmt::format("[{}]:{}", _host, Port()) : fmt::format("{}:{}", _host, Port()),
          .key = keys.tokenKey,
          .relayKey = VoiceKeyToHex(keys.relay.publicKey)};
}

}  // namespace piecemeal::server
