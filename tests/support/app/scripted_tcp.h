#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tcp.h"

namespace piecemeal {

/// The far end of connections, played by the test: for what no real server would do.
class ScriptedTcp : public Tcp {
 public:
  using State = TcpConnection::State;

  struct Wire {
    State state = State::Connected;
    std::string written;
    std::string toRead;
  };

  std::unique_ptr<TcpConnection> Connect(const QString&, int _port) override {
    const State state = statesByPort.contains(_port) ? statesByPort[_port] : State::Connected;
    wires.push_back(std::make_shared<Wire>(Wire{.state = state}));
    return std::make_unique<Connection>(wires.back());
  }

  Wire& Last() { return *wires.back(); }

  /// How attempts at a port turn out; at any other they succeed.
  std::map<int, State> statesByPort;
  std::vector<std::shared_ptr<Wire>> wires;

 private:
  struct Connection : TcpConnection {
    explicit Connection(std::shared_ptr<Wire> _wire) : wire(std::move(_wire)) {}
    ~Connection() override { wire->state = State::Closed; }

    State GetState() const override { return wire->state; }
    QString Error() const override { return "scripted"; }
    std::size_t Read(std::span<char> _buffer) override {
      const std::size_t count = wire->toRead.copy(_buffer.data(), _buffer.size());
      wire->toRead.erase(0, count);
      return count;
    }
    bool Write(std::string_view _bytes) override {
      if (wire->state == State::Connected) wire->written += _bytes;
      return wire->state == State::Connected;
    }

    std::shared_ptr<Wire> wire;
  };
};

}  // namespace piecemeal
