#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "server/game/balancer.h"
#include "server/game/game_control.h"
#include "server/game/game_directory.h"
#include "server/game/presence.h"

namespace piecemeal::server {

/// How long the game server waits, in real time.
struct LinkPatience {
  std::chrono::milliseconds handshake = std::chrono::seconds(20);
  /// Without a byte in either direction. An app asks for a ping after 30 quiet seconds.
  std::chrono::milliseconds silence = std::chrono::minutes(5);
  /// With events waiting and the app taking none of them.
  std::chrono::milliseconds stall = std::chrono::seconds(30);
  /// For the app to hang up after the server has.
  std::chrono::milliseconds farewell = std::chrono::seconds(2);
};

struct GameServerOptions {
  std::string address = "127.0.0.1";
  int port = 0;  ///< 0 takes any free port.
  /// Relaying threads: 0 for one a processor core.
  int threads = 1;
  /// The shortest turn of a relaying thread's loop. A thread that finished a turn sooner sleeps
  /// for the rest of it before it looks for events again. Zero looks again at once.
  std::chrono::microseconds turn{1500};
  /// When the relaying threads hand games to each other.
  BalancerLimits balance = {};
  /// Limits the links from one address and the commands on one link.
  bool rateLimits = true;
  LinkPatience patience = {};
};

/// The relay between apps. Serves on threads of its own from construction to destruction.
class GameServer final : public GameControl {
 public:
  /// Throws `std::runtime_error` when it cannot listen.
  GameServer(const GameServerOptions& _options, GameDirectory& _directory);
  ~GameServer() override;

  [[nodiscard]] int Port() const;
  [[nodiscard]] const Presence& GetPresence() const { return presence; }

  /// Serves the game on relaying thread `_thread` from now on, as the server's balancer does when
  /// it moves a game. Each link of the game follows after its next read. Any thread may call. The
  /// place of a game without members is forgotten within a balancing round or two.
  void PlaceGame(int _gameID, int _thread);
  /// How many games have a place on a relaying thread at the moment.
  [[nodiscard]] size_t PlacedGames() const;
  /// How many links each relaying thread serves at the moment.
  [[nodiscard]] std::vector<size_t> LinksPerThread() const;

  void SignInsChanged(int _userID) override;
  void PlayerRemoved(int _instanceID, int _userID) override;
  void InvitationEnded(int _instanceID, int _userID) override;
  void Announce(std::string _message) override;

 private:
  class Shard;
  class Loop;

  Presence presence;
  std::unique_ptr<Loop> loop;
};

}  // namespace piecemeal::server
