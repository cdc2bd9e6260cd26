#include "server/game/connection.h"

#include <netinet/tcp.h>

#include "base/log.h"
#include "base/wire.h"

namespace piecemeal::server {
namespace {
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

constexpr size_t KIB = 1024;
constexpr size_t MAX_COMMAND_SIZE = 64 * KIB;
constexpr size_t MAX_OUTBOX_SIZE = 2048 * KIB;
/// A buffer up to this size is kept when it empties; a bigger one is given back.
constexpr size_t KEPT_CAPACITY = 2 * KIB;

/// Counted in bytes, plus a charge for each command. Far above what a pair of hands can cause,
/// and low enough that no member can fill the outboxes of the others.
constexpr double WORK_PER_SECOND = 64 * KIB;
constexpr double WORK_AT_ONCE = 1024 * KIB;

/// Has the system notice within about a minute and a half that a device has dropped off the net.
void WatchForVanishing(int _socket) {
  struct Option {
    int level;
    int name;
    int value;
  };
  static constexpr Option OPTIONS[] = {
      {SOL_SOCKET, SO_KEEPALIVE, 1},
      {IPPROTO_TCP, TCP_KEEPIDLE, 60},
      {IPPROTO_TCP, TCP_KEEPINTVL, 10},
      {IPPROTO_TCP, TCP_USER_TIMEOUT, 90'000},
  };
  for (const Option& option : OPTIONS)
    setsockopt(_socket, option.level, option.name, &option.value, sizeof(int));
}

void Empty(std::string& _buffer) {
  _buffer.clear();
  if (_buffer.capacity() > KEPT_CAPACITY) _buffer.shrink_to_fit();
}

}  // namespace

Connection::Connection(GameSocket _socket, ConnectionOwner& _home,
                       const GameServerOptions& _options, asio::ip::address _address)
    : socket(std::move(_socket)),
      options(_options),
      address(std::move(_address)),
      home(&_home),
      allowance(WORK_PER_SECOND, WORK_AT_ONCE, Clock::now()),
      stateSince(Clock::now()),
      lastTraffic(stateSince) {
  // A socket that is already broken says so at the first read.
  boost::system::error_code ignored;
  socket.non_blocking(true, ignored);
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  WatchForVanishing(socket.native_handle());
}

void Connection::Start() {
  if (movingSocket >= 0) {
    boost::system::error_code ignored;
    socket = GameSocket(home->Context());
    socket.assign(movingProtocol, std::exchange(movingSocket, -1), ignored);
    socket.non_blocking(true, ignored);
  }
  {
    const std::scoped_lock lock(mutex);
    moving = false;
  }
  if (!readingPaused) AwaitBytes();
  // What others sent while the link moved.
  Flush(*home);
}

void Connection::AwaitBytes() {
  socket.async_wait(GameSocket::wait_read,
                    [self = shared_from_this()](boost::system::error_code) { self->Read(); });
}

void Connection::Read() {
  if (state == State::ENDED) return;
  const std::span<char> buffer = home->ReadBuffer();
  boost::system::error_code error;
  const size_t size = socket.read_some(asio::buffer(buffer.data(), buffer.size()), error);
  if (error && error != asio::error::would_block) {
    End();
    return;
  }

  sawTraffic = true;
  const size_t work = size + Split({buffer.data(), size});
  if (options.rateLimits) {
    // A sender who overdoes it is made to wait. Nothing of what it sent is lost.
    const Time now = Clock::now();
    allowance.Spend(static_cast<double>(work), now);
    readingPaused = allowance.IsExhausted(now);
  }
  if (state == State::ENDED) return;
  ConnectionOwner& wanted = home->HomeFor(*this);
  if (&wanted != home && !awaitingRoom && state == State::OPEN) {
    MoveTo(wanted);
  } else if (!readingPaused) {
    AwaitBytes();
  }
}

size_t Connection::Split(std::string_view _bytes) {
  size_t work = 0;
  while (state == State::OPEN && !_bytes.empty()) {
    const size_t end = _bytes.find(wire::COMMAND_TERMINATOR);
    std::string_view command = _bytes.substr(0, end);
    if (unfinished.size() + command.size() > MAX_COMMAND_SIZE) {
      End();
      break;
    }
    if (end == std::string_view::npos || !unfinished.empty()) command = unfinished.append(command);
    if (end == std::string_view::npos) break;

    if (std::exchange(atFirstCommand, false) && command.starts_with(wire::BYTE_ORDER_MARK)) {
      command.remove_prefix(wire::BYTE_ORDER_MARK.size());
    }
    work += home->CommandReceived(*this, command);
    Empty(unfinished);
    _bytes.remove_prefix(end + 1);
  }
  return work;
}

void Connection::MoveTo(ConnectionOwner& _home) {
  ConnectionOwner& old = *home;
  {
    const std::scoped_lock lock(mutex);
    home = &_home;
    moving = true;
    // The new home flushes when it starts the link.
    flushRequested = false;
  }
  boost::system::error_code ignored;
  movingProtocol = socket.local_endpoint(ignored).protocol();
  movingSocket = socket.release(ignored);
  _home.Adopt(old.Release(*this));
}

void Connection::Send(std::string_view _event) {
  const std::scoped_lock lock(mutex);
  if (state != State::OPEN) return;
  if (outbox.size() + _event.size() > MAX_OUTBOX_SIZE) {
    state = State::OVERFLOWED;
  } else {
    outbox.append(_event).append({wire::EVENT_SEPARATOR, '\n'});
  }
  RequestFlush();
}

void Connection::Close() {
  const std::scoped_lock lock(mutex);
  if (state != State::OPEN) return;
  state = State::CLOSING;
  stateSince = Clock::now();
  RequestFlush();
}

void Connection::RequestFlush() {
  if (!std::exchange(flushRequested, true)) home->FlushSoon(shared_from_this());
}

void Connection::Flush(ConnectionOwner& _by) {
  std::unique_lock lock(mutex);
  if (home != &_by || moving) return;
  flushRequested = false;
  if (state == State::OVERFLOWED) {
    lock.unlock();
    Log::Info("Dropped the link of user {}, which fell too far behind.", userID);
    End();
    return;
  }
  if (state == State::ENDED || awaitingRoom) return;

  boost::system::error_code error;
  const size_t written = outbox.empty() ? 0 : socket.write_some(asio::buffer(outbox), error);
  if (error && error != asio::error::would_block) {
    lock.unlock();
    End();
    return;
  }
  sawTraffic = true;
  if (written < outbox.size()) {
    outbox.erase(0, written);
    AwaitRoom();
    return;
  }
  Empty(outbox);
  // Closing outright while the app still writes would reset the link and could lose our last words.
  if (state == State::CLOSING) socket.shutdown(GameSocket::shutdown_send, error);
}

void Connection::AwaitRoom() {
  awaitingRoom = true;
  lastWrite = Clock::now();
  socket.async_wait(GameSocket::wait_write, [self = shared_from_this()](boost::system::error_code) {
    self->awaitingRoom = false;
    self->Flush(*self->home);
  });
}

void Connection::Tend(Time _now) {
  if (std::exchange(sawTraffic, false)) lastTraffic = _now;

  const LinkPatience& patience = options.patience;
  bool overdue = false;
  {
    const std::scoped_lock lock(mutex);
    const auto lasted = _now - stateSince;
    overdue = state == State::CLOSING ? lasted > patience.farewell
                                      : !signedIn && lasted > patience.handshake;
  }
  const bool stalled = awaitingRoom && _now - lastWrite > patience.stall;
  if (overdue || stalled || _now - lastTraffic > patience.silence) {
    End();
  } else if (readingPaused && !allowance.IsExhausted(_now)) {
    readingPaused = false;
    AwaitBytes();
  }
}

void Connection::End() {
  {
    const std::scoped_lock lock(mutex);
    if (state.exchange(State::ENDED) == State::ENDED) return;
  }
  boost::system::error_code ignored;
  socket.close(ignored);
  home->Ended(*this);
}

}  // namespace piecemeal::server
