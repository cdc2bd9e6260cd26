#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "server/game/allowance.h"
#include "server/game/game_server.h"
#include "server/game/peer.h"

namespace piecemeal::server {

class Connection;
using GameSocket =
    boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;

/// What a connection needs of the loop that serves it: one of the game server's threads. Every
/// call but `FlushSoon` and `Adopt` comes from that loop's own thread.
class ConnectionOwner {
 public:
  virtual ~ConnectionOwner() = default;

  /// Room for one read. All connections share it, so that a quiet one holds no buffer.
  virtual std::span<char> ReadBuffer() = 0;
  /// Returns the work that the command caused.
  virtual size_t CommandReceived(Connection& _connection, std::string_view _command) = 0;
  /// Asks for a call of `Flush`, once everything that is ready has been read. Any thread may ask.
  virtual void FlushSoon(std::shared_ptr<Connection> _connection) = 0;
  /// The socket is closed. Called once.
  virtual void Ended(Connection& _connection) = 0;

  /// The loop that should serve the link: the one that serves the game it is in.
  virtual ConnectionOwner& HomeFor(const Connection& _connection) = 0;
  /// Takes the link on, from any thread; it is started on this loop's thread.
  virtual void Adopt(std::shared_ptr<Connection> _connection) = 0;
  /// Forgets a link that moves to another loop, and returns it.
  virtual std::shared_ptr<Connection> Release(Connection& _connection) = 0;
  virtual boost::asio::io_context& Context() = 0;
};

/// One app's socket: cuts what arrives into commands, queues what leaves, and bounds both.
///
/// The socket is served by one loop at a time, its home. A link that joins a game moves to the
/// loop of that game, so that a room's moves need no other thread. `Send` and `Close` may come
/// from any thread.
class Connection final : public Peer, public std::enable_shared_from_this<Connection> {
 public:
  using Time = std::chrono::steady_clock::time_point;

  Connection(GameSocket _socket, ConnectionOwner& _home, const GameServerOptions& _options,
             boost::asio::ip::address _address);

  /// On the home's thread, once the home has taken the link on.
  void Start();
  void Send(std::string_view _event) override;
  void Close() override;

  /// Writes as much as the socket takes. Does nothing unless `_by` is the home.
  void Flush(ConnectionOwner& _by);
  /// Called a few times a second: applies the time-outs, and reads on after a forced pause.
  void Tend(Time _now);

  [[nodiscard]] const boost::asio::ip::address& Address() const { return address; }

 private:
  enum class State { OPEN, OVERFLOWED, CLOSING, ENDED };

  void AwaitBytes();
  void Read();
  /// Returns the work that the complete commands among the bytes caused.
  size_t Split(std::string_view _bytes);
  /// Hands the socket to the loop that should serve it. On the home's thread, with no wait
  /// pending on the socket.
  void MoveTo(ConnectionOwner& _home);
  /// Called with `mutex` held.
  void RequestFlush();
  void AwaitRoom();
  void End();

  GameSocket socket;
  const GameServerOptions& options;
  const boost::asio::ip::address address;

  /// Guards what other threads touch: `home`, `outbox`, `flushRequested`, `moving`, the changes of
  /// `state` and `stateSince`.
  std::mutex mutex;
  ConnectionOwner* home;
  std::atomic<State> state = State::OPEN;
  bool moving = false;  ///< From a call of `MoveTo` until the new home has the socket.
  int movingSocket = -1;
  boost::asio::ip::tcp movingProtocol = boost::asio::ip::tcp::v4();

  std::string unfinished;  ///< The start of a command whose end has not arrived.
  bool atFirstCommand = true;
  Allowance allowance;
  bool readingPaused = false;

  std::string outbox;
  bool flushRequested = false;
  bool awaitingRoom = false;

  Time stateSince;
  Time lastTraffic;
  bool sawTraffic = false;  ///< Since the last `Tend`, which spares each read a look at the clock.
  Time lastWrite;
};

}  // namespace piecemeal::server
