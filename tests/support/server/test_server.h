#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/operator.h"
#include "server/settings.h"
#include "support/temp_folder.h"

namespace piecemeal {

namespace server {
class Server;
}

/// A colourful picture in which no two regions look alike.
QImage TestPicture(QSize _size);

/// The real server in this process: on free loopback ports, with a data folder that goes with it,
/// an empty library and no rate limits. It answers on its own threads, in real time, but tells the
/// time by the clock it is given.
class TestServer {
 public:
  explicit TestServer(const Clock& _clock,
                      const std::function<void(server::ServerSettings&)>& _adjust = {});
  ~TestServer();

  /// Ends in a slash.
  std::string BaseUrl() const;
  int HttpPort() const { return settings.httpPort; }
  int GamePort() const { return settings.gamePort; }
  std::filesystem::path DataFolder() const { return folder.Path(); }

  /// Closes every link and port.
  void Stop();
  /// Serves the same data on the same ports again.
  void Start();

  /// Adds a `TestPicture` to the library and returns the puzzle's id.
  int AddPuzzle(const std::string& _title = "Test Card", QSize _size = {600, 400});

  // An app learns of these at its next connect.
  void MakeAdmin(int _userID) { commands.Grant(_userID, server::Role::Admin); }
  void LetHost(int _userID) { commands.Grant(_userID, server::Role::Host); }

  /// The other commands: retiring a puzzle, the happy hour.
  server::Operator& Commands() { return commands; }

  /// Unlike the operator's command, without a delay.
  void Announce(const std::string& _message);

  /// Every mail so far, with its headers, oldest first.
  std::vector<std::string> Outbox() const;

  /// What follows "`_label`: " in the newest mail: "To", "Temporary password" or "Join code".
  std::string LastMailed(const std::string& _label) const;

 private:
  const Clock& clock;
  TempFolder folder;
  server::ServerSettings settings;
  server::Operator commands;
  std::unique_ptr<server::Server> running;
};

}  // namespace piecemeal
