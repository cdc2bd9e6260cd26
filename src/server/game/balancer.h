#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace piecemeal::server {

/// Where a relaying thread's load turns from enough to too much, as shares of its time at work.
struct BalancerLimits {
  /// A thread busier than this hands games to others...
  double busiest = 0.4;
  /// ...until it is down to this, and a thread takes games only up to this. The gap keeps a game
  /// from going back and forth.
  double filled = 0.3;
  /// Two threads that together stay under this share one thread...
  double folded = 0.25;
  /// ...once they have done so for this many rounds in a row: ten seconds at the game server's
  /// twenty rounds a second. Spreading is at once, as delays grow fast near a full thread;
  /// folding waits out a lull between bursts.
  int foldAfter = 200;

  /// For a server whose games stay on the threads where they were put.
  static BalancerLimits Still() {
    return {.busiest = 1, .filled = 1, .folded = 0, .foldAfter = std::numeric_limits<int>::max()};
  }
};

/// What one game's links made their thread do in a round, in any unit common to all games.
struct GameWork {
  int gameID;
  double work;
};

/// One relaying thread in the round just ended.
struct ThreadLoad {
  /// Of the round's time, the share that the thread spent at work rather than asleep.
  double busy = 0;
  /// Every game placed on the thread, with or without work.
  std::vector<GameWork> games;
};

struct GameMove {
  int gameID;
  size_t to;  ///< The thread's index.
};

/// Decides which thread serves which game. Relaying is cheapest per event when few threads do it
/// all, since each event then shares the thread's wake-up and warm caches with many others; a
/// thread near its limit delays every event it carries. So games are gathered on as few threads
/// as carry them with room to spare, and spread as the load grows.
///
/// Knows nothing of threads or clocks: it is handed each round's measurements.
class Balancer {
 public:
  explicit Balancer(BalancerLimits _limits = {}) : limits(_limits) {}

  /// Called once a round, with one entry a thread. Returns the games to move.
  std::vector<GameMove> Plan(std::span<const ThreadLoad> _threads);
  /// The thread for a game that is new: the busiest that has room, so that load stays gathered.
  [[nodiscard]] size_t Gathering() const { return gathering; }

 private:
  struct Thread {
    double load = 0;
    bool inUse = false;
  };

  void Spread(std::span<const ThreadLoad> _threads, std::vector<Thread>& _state,
              std::vector<GameMove>& _moves) const;
  void Fold(std::span<const ThreadLoad> _threads, std::vector<Thread>& _state,
            std::vector<GameMove>& _moves);
  /// A thread in use, other than `_not`, that takes `_load` and stays within `_limit`: the least
  /// busy such, or the busiest.
  static std::optional<size_t> Fitting(const std::vector<Thread>& _state, double _load,
                                       double _limit, size_t _not, bool _busiest);

  BalancerLimits limits;
  int lightRounds = 0;
  /// After a round that moved games, links are still following them and the measurements mix
  /// the old placement with the new.
  bool settling = false;
  size_t gathering = 0;
};

}  // namespace piecemeal::server
