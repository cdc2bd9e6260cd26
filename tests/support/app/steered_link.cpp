/*
 * Carries one app's game link over a real socket, while two queues of parcels, stamped in
 * simulated time, decide when bytes may pass. Write queues commands and SendDue puts those that
 * are due on the socket; Receive splits what comes back into events, and Read hands them to the
 * app when they are due. The socket is read only within RoundTrip and HangUp, so a test decides
 * when that happens. The SteeredLink holds the switches, the record of traffic and a pointer to
 * the newest connection.
 */
#include "support/app/steered_link.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include "base/wire.h"
#include "platform/clock.h"

namespace piecemeal {

namespace {

constexpr std::string_view REQUEST_PING = R"({"command":"request_ping"})";
constexpr std::string_view PING_PREFIX = R"({"command":"ping")";
// Two minutes of real time, not simulated time.
constexpr int PATIENCE_MILLISECONDS = 120'000;

std::vector<std::string> Holding(const std::vector<std::string>& _texts, std::string_view _text) {
  std::vector<std::string> found;
  for (const std::string& text : _texts) {
    if (text.find(_text) != std::string::npos) found.push_back(text);
  }
  return found;
}

}  // namespace

/// The socket blocks, which on loopback costs nothing and lets a test wait for exactly what is due.
class SteeredLink::Connection : public TcpConnection {
 public:
  Connection(SteeredLink& _link, const QString& _address, int _port) : link(_link) {
    link.connection = this;
    // A connection begun during a cut gets no socket and stays in Connecting, even after Restore.
    // A broken link gives Closed at once.
    if (link.cut) return;
    state = State::Closed;
    if (link.broken) return;

    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(_port)};
    inet_pton(AF_INET, qPrintable(_address), &server.sin_addr);
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Small commands leave at once and do not wait to be gathered into larger packets.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
      state = State::Connected;
    }
  }

  ~Connection() override {
    // A newer connection may have taken this place already, and its pointer must stay.
    if (link.connection == this) link.connection = nullptr;
    // What was written before a close still arrives, however slow the way.
    if (!link.cut) SendDue(std::numeric_limits<double>::infinity());
    HangUp();
    if (socket >= 0) close(socket);
  }

  State GetState() const override {
    // The end of a connection travels behind its last bytes.
    const bool endIsOnItsWay = !incoming.empty() || (link.cut && wroteAnything);
    // A closed socket with one event still queued reports Connected until Read has taken that
    // event. During a cut the app does not learn of the end at all, once anything was sent.
    return state == State::Closed && endIsOnItsWay ? State::Connected : state;
  }

  QString Error() const override { return "The connection was closed"; }

  std::size_t Read(std::span<char> _buffer) override {
    std::size_t count = 0;
    // One read may join several parcels. A parcel larger than the space left keeps its rest at the
    // front for the next read.
    while (count < _buffer.size() && !link.cut && IsDue(incoming, link.clock.Monotonic())) {
      std::string& bytes = incoming.front().bytes;
      const std::size_t taken = bytes.copy(&_buffer[count], _buffer.size() - count);
      count += taken;
      if (bytes.erase(0, taken).empty()) incoming.pop_front();
    }
    return count;
  }

  bool Write(std::string_view _bytes) override {
    if (GetState() != State::Connected) return false;
    // Writing succeeds during a cut as well: the parcel waits here until the link is restored, and
    // is lost if the connection goes first.
    outgoing.push_back({link.clock.Monotonic() + link.delay, std::string(_bytes)});
    if (_bytes.starts_with(wire::BYTE_ORDER_MARK))
      _bytes.remove_prefix(wire::BYTE_ORDER_MARK.size());
    // The record leaves out the byte order mark and the one-byte terminator, while the parcel
    // queued above keeps both. This counts on each write being one whole command.
    link.sent.emplace_back(_bytes.substr(0, _bytes.size() - 1));
    return true;
  }

  void Deliver(std::string_view _event) {
    link.received.emplace_back(_event);
    DeliverBytes(std::string(_event) + wire::EVENT_SEPARATOR + '\n');
  }

  void DeliverBytes(std::string _bytes) {
    incoming.push_back({link.clock.Monotonic() + link.delay, std::move(_bytes)});
  }

  void SendDue(double _now) {
    for (; IsDue(outgoing, _now); outgoing.pop_front()) {
      // The app's own pings are noted too, because answers are matched to requests purely by their
      // order.
      if (outgoing.front().bytes.starts_with(REQUEST_PING)) pingIsOurs.push_back(false);
      Send(outgoing.front().bytes);
      link.serverHasNews = true;
    }
  }

  /// The server works through a link's commands in order, so its answer to a ping comes last.
  void RoundTrip() {
    // Before the app has sent anything, this ping would be the first thing the server hears on the
    // connection.
    if (state != State::Connected || !wroteAnything) return;
    pingIsOurs.push_back(true);
    Send(std::string(REQUEST_PING) + wire::COMMAND_TERMINATOR);
    // The queue runs empty only when the pings sent earlier by the app are answered as well, since
    // ours stands last.
    while (state == State::Connected && !pingIsOurs.empty()) {
      if (!Receive()) throw std::runtime_error("The game server does not answer.");
    }
  }

  /// Returns when the server has noticed.
  void HangUp() {
    if (state == State::Connected) {
      // Only the sending half is closed, so the server sees the end and its last bytes and its own
      // close can still be read.
      shutdown(socket, SHUT_WR);
      while (state == State::Connected && Receive()) {
      }
      link.serverHasNews = true;
    }
    state = State::Closed;
    // Events still on their way are dropped, so the app sees the end without reading them.
    incoming.clear();
  }

 private:
  struct Parcel {
    double due;
    std::string bytes;
  };

  // Only the front parcel is asked, which keeps the order when the delay is shortened: one due at
  // 5 holds back a later one due at 3.
  static bool IsDue(const std::deque<Parcel>& _parcels, double _now) {
    return !_parcels.empty() && _parcels.front().due <= _now;
  }

  void Send(std::string_view _bytes) {
    wroteAnything = true;
    // A failure shows at the next read.
    send(socket, _bytes.data(), _bytes.size(), MSG_NOSIGNAL);
  }

  /// False when nothing came for a very long time.
  bool Receive() {
    pollfd readable{.fd = socket, .events = POLLIN};
    const int ready = poll(&readable, 1, PATIENCE_MILLISECONDS);
    // A result of 0 means that time ran out. A negative one, as after a signal, counts as no
    // failure, and the caller tries again.
    if (ready <= 0) return ready < 0;
    std::array<char, 16384> chunk;
    const ssize_t count = recv(socket, chunk.data(), chunk.size(), 0);
    if (count <= 0) state = State::Closed;
    // A failed read returns -1, which would turn into a huge length without the lower bound of 0.
    partial.append(chunk.data(), std::max<ssize_t>(count, 0));

    // An event is complete only when the byte after its separator has come too. With the separator
    // at 20, the text is bytes 0 to 19, and 22 bytes are removed. An unfinished rest waits for the
    // next chunk.
    for (std::size_t end; (end = partial.find(wire::EVENT_SEPARATOR)) != std::string::npos &&
                          end + 1 < partial.size();
         partial.erase(0, end + 2)) {
      const std::string_view event(partial.data(), end);
      bool ours = false;
      if (event.starts_with(PING_PREFIX) && !pingIsOurs.empty()) {
        ours = pingIsOurs.front();
        pingIsOurs.pop_front();
      }
      // Answers to our own pings stop here. Deliver copies the others, which matters because the
      // view points into the buffer that is erased next.
      if (!ours) Deliver(event);
    }
    return true;
  }

  SteeredLink& link;
  int socket = -1;
  State state = State::Connecting;
  bool wroteAnything = false;
  std::deque<Parcel> outgoing;
  std::deque<Parcel> incoming;
  std::string partial;
  /// For each ping that awaits its answer: whether the app must not see that answer.
  std::deque<bool> pingIsOurs;
};

std::unique_ptr<TcpConnection> SteeredLink::Connect(const QString& _address, int _port) {
  return std::make_unique<Connection>(*this, _address, _port);
}

void SteeredLink::Break() {
  // Set first, so that a new attempt to connect is refused from here on.
  broken = true;
  if (connection) connection->HangUp();
}

void SteeredLink::Inject(std::string_view _event) {
  if (!connection) throw std::logic_error("There is no connection to put an event into.");
  connection->Deliver(_event);
}

void SteeredLink::InjectBytes(std::string_view _bytes) {
  if (connection) connection->DeliverBytes(std::string(_bytes));
}

std::vector<std::string> SteeredLink::Sent(std::string_view _text) const {
  return Holding(sent, _text);
}

std::vector<std::string> SteeredLink::Received(std::string_view _text) const {
  return Holding(received, _text);
}

bool SteeredLink::Flush() {
  if (connection && !cut) connection->SendDue(clock.Monotonic());
  // Reading the flag also clears it, so each piece of news is reported once. It includes news from
  // a hang-up since the last call.
  return std::exchange(serverHasNews, false);
}

// This works during a cut too: what the server sends is queued, and Read holds it back until the
// link is restored.
void SteeredLink::RoundTrip() {
  if (connection) connection->RoundTrip();
}

}  // namespace piecemeal
