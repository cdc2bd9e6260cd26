#pragma once

#include <QTemporaryDir>
#include <list>

#include "e2e/driver/cable.h"
#include "e2e/driver/player.h"
#include "e2e/driver/running_server.h"

namespace piecemeal::e2e {

/// A server with the swatch puzzle in its library, the people who play on it, and the steps that
/// most of their journeys begin with.
class Evening {
 public:
  static constexpr auto PUZZLE_TITLE = "Nine Dots";

  Evening();

  /// Starts the app on a new computer. Several can start up side by side.
  Player& Arrive(const QString& _name, const Environment& _variables = {});
  /// The same, for a player whose traffic goes through the cable.
  Player& Arrive(const QString& _name, const Cable& _cable);
  /// Gives the player's name and accepts the terms, which leads to the home page.
  static void Introduce(Player& _player);
  /// From the home page: starts the swatch puzzle, and returns the code that lets others join.
  static QString StartPuzzle(Player& _host);
  /// From the home page to the table.
  static void Join(Player& _guest, const QString& _code);
  static void FinishTutorial(Player& _player);

  /// The files that match a wildcard, on all the computers and the server's.
  QStringList Files(const QString& _wildcard) const;
  /// Copies every log, and a picture of every screen, to a folder that stays.
  void KeepEvidence(const QDir& _folder) const;

 private:
  QDir NewFolder(const QString& _name) const;

  QTemporaryDir folder;

 public:
  RunningServer server;

 private:
  std::list<Player> players;
};

}  // namespace piecemeal::e2e
