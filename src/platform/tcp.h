#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace piecemeal {

/// One connection, with no-delay set. Nothing here blocks. Destroying it closes the connection.
class TcpConnection {
 public:
  enum class State { Connecting, Connected, Closed };

  virtual ~TcpConnection() = default;

  /// `Closed` after a failed attempt, an error or the peer's close.
  virtual State GetState() const = 0;
  /// Why it is closed.
  virtual QString Error() const = 0;
  /// Takes what has arrived, as much as fits, and returns the count. Bytes that arrived before a
  /// close can still be read after it.
  virtual std::size_t Read(std::span<char> _buffer) = 0;
  /// Sends the bytes at once; false when the connection is not open.
  virtual bool Write(std::string_view _bytes) = 0;
};

class Tcp {
 public:
  virtual ~Tcp() = default;

  /// Begins to connect. The caller polls the state, and gives up when it sees fit.
  virtual std::unique_ptr<TcpConnection> Connect(const QString& _address, int _port) = 0;
};

}  // namespace piecemeal
