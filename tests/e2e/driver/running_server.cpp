#include "e2e/driver/running_server.h"

#include <QRegularExpression>

namespace piecemeal::e2e {

RunningServer::RunningServer(const QDir& _home, const QString& _title, const QImage& _picture)
    : process({PIECEMEAL_SERVER_PROGRAM, "serve", "--data", _home.filePath("data"), "--http-port",
               "0", "--game-port", "0", "--voice-port", "0"},
              {}, _home.filePath("server.log")) {
  const QString ready = process.ReadLine();
  const auto port = QRegularExpression(R"(^ready http=(\d+) )").match(ready);
  if (!port.hasMatch()) throw Stuck("The server said: " + ready);
  url = "http://127.0.0.1:" + port.captured(1) + '/';

  const QString file = _home.filePath("puzzle.png");
  _picture.save(file);
  ChildProcess::Run({PIECEMEAL_SERVER_PROGRAM, "add-puzzle", "--data", _home.filePath("data"),
                     "--title", _title, file});
}

bool RunningServer::Stop() {
  process.Terminate();
  return process.EndsCleanly();
}

}  // namespace piecemeal::e2e
