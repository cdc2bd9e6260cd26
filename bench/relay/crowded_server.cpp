/*
 * Runs piecemeal-server as a child process on a temporary folder that was filled beforehand. The
 * constructor first writes the puzzle, players and tables straight into the store, then starts the
 * server on it and learns its ports from the first line that it prints. The destructor asks it to
 * terminate and waits for it.
 */
#include "crowded_server.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/desktop/system_clock.h"
#include "platform/pictures.h"
#include "server/operator.h"
#include "server/store/secrets.h"
#include "support/server/test_server.h"

namespace piecemeal {

CrowdedServer::CrowdedServer(int _players, int _roomSize, int _gameThreads,
                             std::optional<int> _turnMicroseconds) {
  Seat(_players, _roomSize);
  Start(_gameThreads, _turnMicroseconds);
}

CrowdedServer::~CrowdedServer() { Stop(); }

void CrowdedServer::Start(int _gameThreads, std::optional<int> _turnMicroseconds) {
  std::ofstream settings(folder / "settings.toml");
  settings << fmt::format("[network]\ngame_threads = {}\n", _gameThreads);
  if (_turnMicroseconds)
    settings << fmt::format("game_turn_microseconds = {}\n", *_turnMicroseconds);
  // Closing writes out the buffered text, which the server has to find when it starts.
  settings.close();
  process.setStandardErrorFile(QString::fromStdString(folder / "log"));
  process.start(QCoreApplication::applicationDirPath() + "/piecemeal-server",
                {"serve", "--data", QString::fromStdString(folder.Path()), "--http-port", "0",
                 "--game-port", "0", "--voice-port", "0", "--no-rate-limits"});
  // The ports are passed as 0, so the real ones are known only from this line. If nothing arrives
  // in time, the line read is empty, the match fails and the constructor throws; the process is
  // then ended by the destructor of its QProcess, as the one of this class does not run.
  process.waitForReadyRead();
  const QRegularExpressionMatch ready =
      QRegularExpression(R"(ready http=(\d+) game=(\d+))").match(process.readLine());
  if (!ready.hasMatch()) throw std::runtime_error("piecemeal-server did not start.");
  baseUrl = fmt::format("http://127.0.0.1:{}/", ready.captured(1).toInt());
  gamePort = ready.captured(2).toInt();
}

void CrowdedServer::Stop() {
  process.terminate();
  process.waitForFinished();
}

// Through the web service each of these would wait for the disk on its own.
void CrowdedServer::Seat(int _players, int _roomSize) {
  const SystemClock clock;
  const int puzzleID = server::Operator(folder.Path(), clock)
                           .AddPuzzle({.title = "Crowd"}, EncodePng(TestPicture({600, 400})));
  server::Store(folder.Path()).Write([&](server::Tables& _db) {
    int instanceID = 0;
    for (int i = 0; i < _players; ++i) {
      const int userID = _db.users.CreateGuest(false, 0).id;
      const std::string clientID = server::RandomToken();
      _db.logins.SetGuestOfDevice(server::Fingerprint(clientID), userID);
      _db.logins.RecordConnect(server::Fingerprint(clientID), userID, "");
      // The first player of each room creates its table and hosts it: with rooms of 8, players 0
      // and 8 do, and player 9 joins the table of 8.
      if (i % _roomSize == 0) {
        instanceID =
            _db.instances.Create({.puzzleID = puzzleID, .hostID = userID, .grid = {4, 3}}).id;
      }
      _db.instances.SetStanding(instanceID, userID, server::Standing::Player);
      players.push_back({userID, clientID, instanceID});
    }
  });
}

double CrowdedServer::ResidentKilobytes() const {
  double totalPages = 0;
  double residentPages = 0;
  // The file starts with the total and the resident size in pages: 25,600 resident pages of 4096
  // bytes give 102,400. If it cannot be read, the result is 0.
  std::ifstream(fmt::format("/proc/{}/statm", Process())) >> totalPages >> residentPages;
  return residentPages * getpagesize() / 1024;
}

}  // namespace piecemeal
