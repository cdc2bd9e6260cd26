#pragma once

#include <memory>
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

/// What a connection needs of the loop that runs it.
class ConnectionOwner {
 public:
  virtual ~ConnectionOwner() = default;

  /// Room for one read. All connections share it, so that a quiet one holds no buffer.
  virtual std::span<char> ReadBuffer() = 0;
  /// Returns the work that the command caused.
  virtual size_t CommandReceived(Connection& _connection, std::string_view _command) = 0;
  /// Asks for a call of `Flush`, once everything that is ready has been read.
  virtual void FlushSoon(std::shared_ptr<Connection> _connection) = 0;
  /// The socket is closed. Called once.
  virtual void Ended(Connection& _connection) = 0;
};

/// One app's socket: cuts what arrives into commands, queues what leaves, and bounds both.
class Connection final : public Peer, public std::enable_shared_from_this<Connection> {
 public:
  using Time = std::chrono::steady_clock::time_point;

  Connection(GameSocket _socket, ConnectionOwner& _owner, const GameServerOptions& _options);

  void Start() { AwaitBytes(); }
  void Send(std::string_view _event) override;
  void Close() override;

  /// Writes as much as the socket takes.
  void Flush();
  /// Called a few times a second: applies the time-outs, and reads on after a forced pause.
  void Tend(Time _now);

 private:
  enum class State { OPEN, OVERFLOWED, CLOSING, ENDED };

  void AwaitBytes();
  void Read();
  /// Returns the work that the complete commands among the bytes caused.
  size_t Split(std::string_view _bytes);
  void RequestFlush();
  void AwaitRoom();
  void End();

  GameSocket socket;
  ConnectionOwner& owner;
  const GameServerOptions& options;
  State state = State::OPEN;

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
