/*
 * Plans, from one round's measurements, which games should change threads. The plan works on a
 * copy of the loads, which is adjusted with each planned move so that later choices see the
 * earlier ones. Overloaded threads are relieved first; only if that moves nothing are light
 * threads merged, and only after enough rounds in a row. Last, the thread for new games is chosen
 * from the loads as they will be after the moves.
 */
#include "server/game/balancer.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace piecemeal::server {
namespace {

/// Each game's share of its thread's time, in proportion to its work.
std::vector<double> Shares(const ThreadLoad& _thread) {
  // Negative work counts as none. With `busy` 0.4 and works of 3 and 1, the shares are 0.3 and
  // 0.1; with no work at all they are 0.
  const double total = std::accumulate(
      _thread.games.begin(), _thread.games.end(), 0.0,
      [](double _sum, const GameWork& _game) { return _sum + std::max(0.0, _game.work); });
  std::vector<double> shares;
  shares.reserve(_thread.games.size());
  for (const GameWork& game : _thread.games)
    shares.push_back(total > 0 ? _thread.busy * std::max(0.0, game.work) / total : 0);
  return shares;
}

}  // namespace

std::vector<GameMove> Balancer::Plan(std::span<const ThreadLoad> _threads) {
  std::vector<GameMove> moves;
  // Sits out the one round after a move; `gathering` and `lightRounds` keep their values
  // meanwhile.
  if (std::exchange(settling, false)) return moves;

  std::vector<Thread> state;
  state.reserve(_threads.size());
  for (const ThreadLoad& thread : _threads)
    state.push_back({.load = thread.busy, .inUse = !thread.games.empty()});

  Spread(_threads, state, moves);
  if (moves.empty()) {
    Fold(_threads, state, moves);
  } else {
    lightRounds = 0;
  }
  settling = !moves.empty();

  // New games go to the busiest thread that still has room, else to the least busy of all.
  std::optional<size_t> fitting = Fitting(state, 0, limits.filled, state.size(), true);
  // Reached when no thread is in use or all those in use are above `filled`. The minimum is taken
  // over idle threads too, which is how one of them comes into use for new games.
  if (!fitting && !state.empty()) {
    fitting =
        static_cast<size_t>(std::ranges::min_element(state, {}, &Thread::load) - state.begin());
  }
  gathering = fitting.value_or(0);
  return moves;
}

void Balancer::Spread(std::span<const ThreadLoad> _threads, std::vector<Thread>& _state,
                      std::vector<GameMove>& _moves) const {
  for (size_t from = 0; from < _threads.size(); ++from) {
    if (_state[from].load <= limits.busiest) continue;
    const std::vector<double> shares = Shares(_threads[from]);
    std::vector<size_t> order(shares.size());
    std::iota(order.begin(), order.end(), 0);
    // Largest share first, so that few games have to move.
    std::ranges::sort(order, std::ranges::greater(), [&](size_t _i) { return shares[_i]; });
    // A thread that is busy with one game alone would only hand its trouble on.
    size_t working = std::ranges::count_if(shares, [](double _share) { return _share > 0; });

    for (const size_t game : order) {
      const double share = shares[game];
      // The order is descending, so after a share of 0 there is no work left to move.
      if (_state[from].load <= limits.filled || share <= 0 || working <= 1) break;
      std::optional<size_t> to = Fitting(_state, share, limits.filled, from, false);
      if (!to) {
        // An idle thread takes the game whatever its share, even one above `filled`, since it will
        // have no other.
        const auto idle = std::ranges::find(_state, false, &Thread::inUse);
        if (idle != _state.end()) to = static_cast<size_t>(idle - _state.begin());
      }
      // A smaller game may still fit. With shares of 0.25, 0.15 and 0.1 here, one other thread at
      // 0.1 and none idle, the first would make 0.35 there and is passed over; the second makes
      // 0.25 and moves.
      if (!to) continue;
      _moves.push_back({_threads[from].games[game].gameID, *to});
      _state[from].load -= share;
      _state[*to].load += share;
      _state[*to].inUse = true;
      --working;
    }
  }
}

void Balancer::Fold(std::span<const ThreadLoad> _threads, std::vector<Thread>& _state,
                    std::vector<GameMove>& _moves) {
  // The lightest thread in use, and the busiest that can take all it carries.
  const auto pair = [&]() -> std::optional<std::pair<size_t, size_t>> {
    std::optional<size_t> lightest;
    for (size_t i = 0; i < _state.size(); ++i) {
      if (_state[i].inUse && (!lightest || _state[i].load < _state[*lightest].load)) lightest = i;
    }
    // If the lightest thread fits nowhere, no other pair would fit either, as their sum would be
    // at least as large.
    if (!lightest) return std::nullopt;
    const std::optional<size_t> into =
        Fitting(_state, _state[*lightest].load, limits.folded, *lightest, true);
    if (!into) return std::nullopt;
    return std::pair(*lightest, *into);
  };

  auto next = pair();
  // One round without a fitting pair starts the count again.
  lightRounds = next ? lightRounds + 1 : 0;
  if (lightRounds < limits.foldAfter) return;
  lightRounds = 0;
  // Loads of 0.05, 0.08 and 0.1 end on one thread: 0.05 joins 0.1, then 0.08 joins 0.15 to make
  // 0.23. Each pass takes a thread out of use, so the loop ends.
  for (; next; next = pair()) {
    const auto [from, into] = *next;
    for (const GameWork& game : _threads[from].games) _moves.push_back({game.gameID, into});
    _state[into].load += _state[from].load;
    _state[from] = {};
  }
}

std::optional<size_t> Balancer::Fitting(const std::vector<Thread>& _state, double _load,
                                        double _limit, size_t _not, bool _busiest) {
  std::optional<size_t> best;
  for (size_t i = 0; i < _state.size(); ++i) {
    // Idle threads are left to the callers. A `_not` equal to the number of threads excludes none,
    // as `Plan` uses it.
    if (i == _not || !_state[i].inUse || _state[i].load + _load > _limit) continue;
    // Strict comparisons leave a tie with the lower index.
    if (!best ||
        (_busiest ? _state[i].load > _state[*best].load : _state[i].load < _state[*best].load)) {
      best = i;
    }
  }
  return best;
}

}  // namespace piecemeal::server
