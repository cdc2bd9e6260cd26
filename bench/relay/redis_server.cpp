/*
 * Runs a redis-server child process on a loopback port for as long as the object lives. The
 * constructor takes a free port from the kernel, launches the program with it and dials until a
 * connection succeeds, so a constructor that returns leaves a server that accepts links. The
 * destructor asks the process to end and waits for it.
 */
#include "redis_server.h"

#include <QStandardPaths>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace piecemeal {
namespace {

/// A port that nobody listens on at the moment.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the kernel choose an unused one at bind; getsockname then reads
  // the choice back.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

bool Listens(int _port) {
  const int dial = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<uint16_t>(_port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool listens =
      connect(dial, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(dial);
  return listens;
}

}  // namespace

std::unique_ptr<RedisServer> RedisServer::StartIfInstalled() {
  const QString program = QStandardPaths::findExecutable("redis-server");
  if (program.isEmpty()) return nullptr;
  return std::make_unique<RedisServer>(program);
}

RedisServer::RedisServer(const QString& _program) : port(FreePort()) {
  process.setStandardOutputFile(QString::fromStdString(folder / "log"));
  // Without daemonizing, the server stays a direct child, so processId and terminate reach the
  // server itself.
  process.start(_program, {"--bind", "127.0.0.1", "--port", QString::number(port), "--dir",
                           QString::fromStdString(folder.Path()), "--save", "", "--appendonly",
                           "no", "--daemonize", "no", "--maxclients", "20000"});
  if (!process.waitForStarted()) throw std::runtime_error("redis-server did not start.");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A started process need not listen yet, so the port is dialed every 20 ms, for about 10 seconds
  // at most.
  while (!Listens(port)) {
    if (std::chrono::steady_clock::now() > giveUp || process.state() == QProcess::NotRunning)
      throw std::runtime_error("redis-server did not start.");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

RedisServer::~RedisServer() {
  process.terminate();
  process.waitForFinished();
}

}  // namespace piecemeal
