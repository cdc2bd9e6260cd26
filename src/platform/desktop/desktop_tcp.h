#pragma once

#include "platform/tcp.h"

namespace piecemeal {

/// Needs Qt's event loop to run between frames.
class DesktopTcp : public Tcp {
 public:
  std::unique_ptr<TcpConnection> Connect(const QString& _address, int _port) override;
};

}  // namespace piecemeal
