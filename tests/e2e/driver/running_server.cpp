/*
 * Runs the server program as a child process and learns its ports from the line that it prints
 * when ready. The constructor waits for that line before a second run of the program adds the
 * puzzle to the same data folder.
 */
#include "e2e/driver/running_server.h"

#include <QRegularExpression>

namespace piecemeal::e2e {
namespace {

QStringList Serve(const QDir& _home, const RunningServer::Ports& _ports) {
  return {"serve", "--data=" + _home.filePath("data"), QString("--http-port=%1").arg(_ports.http),
          QString("--game-port=%1").arg(_ports.game), QString("--voice-port=%1").arg(_ports.voice)};
}

}  // namespace

// The empty `Ports` pass 0 for each port, and `AwaitReady` then reads the ones really taken.
RunningServer::RunningServer(const QDir& _home, const QString& _title, const QImage& _picture)
    : home(_home),
      process(QStringList(PIECEMEAL_SERVER_PROGRAM) + Serve(_home, {}), {},
              _home.filePath("server.log")) {
  AwaitReady();
  const QString file = _home.filePath("puzzle.png");
  _picture.save(file);
  ChildProcess::Run({PIECEMEAL_SERVER_PROGRAM, "add-puzzle", "--data", _home.filePath("data"),
                     "--title", _title, file});
}

void RunningServer::AwaitReady() {
  const QString ready = process.ReadLine();
  const auto said = QRegularExpression(R"(^ready http=(\d+) game=(\d+) voice=(\d+))").match(ready);
  if (!said.hasMatch()) throw Stuck("The server said: " + ready);
  ports = {said.captured(1).toUShort(), said.captured(2).toUShort(), said.captured(3).toUShort()};
}

// Passes the ports learnt earlier instead of zeros, so that `Url()` stays the same for apps
// already running.
void RunningServer::Restart() {
  process.Restart(Serve(home, ports));
  AwaitReady();
}

bool RunningServer::Stop() {
  process.Terminate();
  return process.EndsCleanly();
}

}  // namespace piecemeal::e2e
