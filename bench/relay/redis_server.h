#pragma once

#include <QProcess>
#include <memory>

#include "support/temp_folder.h"

namespace piecemeal {

/// Debian's redis-server, on loopback with a port and a folder of its own, for as long as this
/// object lives. It keeps nothing on disk.
class RedisServer {
 public:
  /// Null when the program is not installed. Throws when it does not start.
  static std::unique_ptr<RedisServer> StartIfInstalled();

  RedisServer(const QString& _program);
  ~RedisServer();

  pid_t Process() const { return static_cast<pid_t>(process.processId()); }

  int port = 0;

 private:
  TempFolder folder;
  QProcess process;
};

}  // namespace piecemeal
