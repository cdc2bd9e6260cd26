#pragma once

#include <QProcess>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace piecemeal {

/// The real `piecemeal-server`, on a store that already holds a crowd seated at tables.
class CrowdedServer {
 public:
  struct Player {
    int userID;
    std::string clientID;
    int instanceID;
  };

  /// Neighbours in `players` share a table. The game server relays on `_gameThreads` threads, in
  /// turns of `_turnMicroseconds` when that is given and of the server's own default otherwise.
  CrowdedServer(int _players, int _roomSize, int _gameThreads,
                std::optional<int> _turnMicroseconds = {});
  ~CrowdedServer();

  pid_t Process() const { return static_cast<pid_t>(process.processId()); }
  double ResidentKilobytes() const;

  std::vector<Player> players;
  std::string baseUrl;
  int gamePort = 0;

 private:
  void Seat(int _players, int _roomSize);
  void Start(int _gameThreads, std::optional<int> _turnMicroseconds);
  void Stop();

  TempFolder folder;
  QProcess process;
};

}  // namespace piecemeal
