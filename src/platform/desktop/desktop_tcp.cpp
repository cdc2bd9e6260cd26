/*
 * Wraps one QTcpSocket per connection for a caller that polls. The constructor only starts
 * connecting; GetState tells how that went, and Read and Write don't wait for the network.
 */
#include "platform/desktop/desktop_tcp.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <utility>

namespace piecemeal {
namespace {

class Connection : public TcpConnection {
 public:
  Connection(const QString& _address, int _port) {
    socket.setProxy(QNetworkProxy::NoProxy);
    // The option needs an open socket, so it is set on connection. It keeps small packets from
    // being held back.
    QObject::connect(&socket, &QTcpSocket::connected,
                     [this] { socket.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    // A port out of range becomes 0, which can't be connected to; a plain cast would turn 70000
    // into 4464.
    socket.connectToHost(_address, std::in_range<quint16>(_port) ? _port : 0);
  }

  State GetState() const override {
    switch (socket.state()) {
      case QAbstractSocket::HostLookupState:
      case QAbstractSocket::ConnectingState: return State::Connecting;
      case QAbstractSocket::ConnectedState: return State::Connected;
      default: return State::Closed;
    }
  }

  QString Error() const override { return socket.errorString(); }

  std::size_t Read(std::span<char> _buffer) override {
    if (socket.bytesAvailable() == 0) return 0;
    // A failed read gives 0, just like no data yet; GetState tells whether the connection still
    // stands.
    return std::max<qint64>(socket.read(_buffer.data(), std::ssize(_buffer)), 0);
  }

  bool Write(std::string_view _bytes) override {
    if (GetState() != State::Connected) return false;
    socket.write(_bytes.data(), std::ssize(_bytes));
    socket.flush();
    // True means that Qt took the bytes and the socket is still connected, not that they arrived.
    return GetState() == State::Connected;
  }

 private:
  QTcpSocket socket;
};

}  // namespace

std::unique_ptr<TcpConnection> DesktopTcp::Connect(const QString& _address, int _port) {
  return std::make_unique<Connection>(_address, _port);
}

}  // namespace piecemeal
