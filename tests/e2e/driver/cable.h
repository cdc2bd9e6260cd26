#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

#include "e2e/driver/running_server.h"

namespace piecemeal::e2e {

/// A way to the server that can be cut. It offers the server's web and game ports at another
/// loopback address, which the server then names to the app as its own. It carries no voices.
class Cable {
 public:
  explicit Cable(const RunningServer& _server);
  ~Cable();

  QString Url() const;
  /// Breaks every connection, and each new one until `Mend`.
  void Cut();
  void Mend();

 private:
  void Forward(quint16 _port);
  void RunOnThread(const std::function<void()>& _work);

  RunningServer::Ports ports;
  // The test's own thread spends its time waiting, and runs no event loop.
  QThread thread;
  QObject mailbox;
  // These two are the thread's alone.
  std::unique_ptr<QObject> listeners;
  bool cut = false;
};

}  // namespace piecemeal::e2e
