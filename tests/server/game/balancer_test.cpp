#include "server/game/balancer.h"

#include <gmock/gmock.h>

namespace piecemeal::server {
namespace {

constexpr size_t THREADS = 8;

/// Games of fixed cost on eight threads. A thread is as busy as its games make it, up to all of
/// its time, and a saturated thread gets through only its share of each game's work.
class Relaying {
 public:
  Relaying(std::vector<double> _costs, std::vector<size_t> _threads, BalancerLimits _limits = {})
      : balancer(_limits), costs(std::move(_costs)), threads(std::move(_threads)) {}

  /// Returns the games that moved.
  size_t Round() {
    std::vector<ThreadLoad> loads(THREADS);
    for (size_t game = 0; game < costs.size(); ++game) loads[threads[game]].busy += costs[game];
    for (size_t game = 0; game < costs.size(); ++game) {
      const ThreadLoad& load = loads[threads[game]];
      const double done = costs[game] * std::min(1.0, 1 / std::max(load.busy, 1e-9));
      loads[threads[game]].games.push_back({static_cast<int>(game), done * 1000});
    }
    for (ThreadLoad& load : loads) load.busy = std::min(1.0, load.busy);
    const std::vector<GameMove> moves = balancer.Plan(loads);
    for (const GameMove& move : moves) threads[static_cast<size_t>(move.gameID)] = move.to;
    return moves.size();
  }
  size_t RunFor(int _rounds) {
    size_t moved = 0;
    for (int round = 0; round < _rounds; ++round) moved += Round();
    return moved;
  }

  [[nodiscard]] std::vector<double> Busy() const {
    std::vector<double> busy(THREADS);
    for (size_t game = 0; game < costs.size(); ++game) busy[threads[game]] += costs[game];
    return busy;
  }
  [[nodiscard]] size_t ThreadsInUse() const {
    return std::ranges::count_if(Busy(), [](double _busy) { return _busy > 0; });
  }

  Balancer balancer;
  std::vector<double> costs;
  std::vector<size_t> threads;  ///< Of each game.
};

std::vector<size_t> RoundRobin(size_t _games) {
  std::vector<size_t> threads;
  for (size_t game = 0; game < _games; ++game) threads.push_back(game % THREADS);
  return threads;
}

const BalancerLimits LIMITS;

TEST(Balancer, GathersALightLoadOntoOneThreadOnceItHasStayedLight) {
  // A fifth of a thread's time in all, spread as games were spread by their numbers.
  Relaying relaying(std::vector<double>(125, 0.0016), RoundRobin(125));
  EXPECT_EQ(relaying.RunFor(LIMITS.foldAfter - 1), 0) << "a lull is no reason to fold";
  relaying.RunFor(2);
  EXPECT_EQ(relaying.ThreadsInUse(), 1);
  EXPECT_EQ(relaying.balancer.Gathering(), relaying.threads.front()) << "new games join them";
  EXPECT_EQ(relaying.RunFor(10 * LIMITS.foldAfter), 0);
}

struct Spreading {
  const char* story;
  double total;  ///< Of a thread's time, over 125 games on one thread.
  size_t mostThreads;
};

class Spreads : public testing::TestWithParam<Spreading> {};

INSTANTIATE_TEST_SUITE_P(Loads, Spreads,
                         testing::Values(Spreading{"just over the limit", 0.45, 2},
                                         Spreading{"twice what a thread can", 2.0, 7},
                                         Spreading{"more than all threads can", 12.0, 8}),
                         [](const auto& _info) { return std::to_string(_info.index); });

TEST_P(Spreads, AHeavyLoadSpreadsUntilNoThreadIsTooBusyAndThenStays) {
  const Spreading& load = GetParam();
  Relaying relaying(std::vector<double>(125, load.total / 125), std::vector<size_t>(125, 0));
  relaying.RunFor(20);
  EXPECT_LE(relaying.ThreadsInUse(), load.mostThreads) << load.story;
  if (load.total <= THREADS * LIMITS.busiest) {
    for (const double busy : relaying.Busy()) EXPECT_LE(busy, LIMITS.busiest) << load.story;
  }
  // Steady load, steady placement; and a fold would only have to be undone.
  EXPECT_EQ(relaying.RunFor(3 * LIMITS.foldAfter), 0) << load.story;
}

TEST(Balancer, LeavesAThreadThatIsBusyWithOneGameAlone) {
  Relaying relaying({0.95, 0.1, 0.1}, {0, 1, 1});
  EXPECT_EQ(relaying.RunFor(10), 0);
}

TEST(Balancer, ATooBusyThreadHandsItsBusiestGamesToTheLeastBusyWithRoomUntilItIsDownToFilled) {
  // Thread 0 is too busy, threads 1 and 3 have room, thread 2 too little. Thread 0 is still more
  // than filled after its first move, and by then thread 1 has no more room.
  Relaying relaying({0.22, 0.2, 0.18, 0.1, 0.1, 0.43, 0.12}, {0, 0, 0, 0, 1, 2, 3},
                    {.busiest = 0.6, .filled = 0.45, .folded = 0.4, .foldAfter = 10});
  relaying.Round();
  EXPECT_THAT(relaying.threads, testing::ElementsAre(1, 3, 0, 0, 1, 2, 3));
  EXPECT_EQ(relaying.balancer.Gathering(), 2) << "the busiest with room";
}

}  // namespace
}  // namespace piecemeal::server
