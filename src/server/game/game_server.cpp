#include "server/game/game_server.h"

#include <atomic>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <pthread.h>
#include <time.h>

#include "base/log.h"
#include "server/game/admission.h"
#include "server/game/balancer.h"
#include "server/game/connection.h"
#include "server/game/switchboard.h"

namespace piecemeal::server {
namespace {
namespace asio = boost::asio;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t MAX_LINKS = 20'000;
/// Also the most that one link gets handled before the others have their turn.
constexpr size_t READ_SIZE = 16'384;
constexpr std::chrono::milliseconds TEND_PERIOD{250};
/// Often enough that a thread which grows too busy sheds games before its delays add up, and
/// seldom enough that a round measures hundreds of events even at light load.
constexpr std::chrono::milliseconds BALANCE_PERIOD{50};

/// An event loop that can drop its pending work without being destroyed. Handlers of one loop hold
/// links whose sockets belong to another, so every loop must drop its work before any goes away.
class EventLoop : public asio::io_context {
 public:
  EventLoop() : asio::io_context(1) {}
  using asio::execution_context::shutdown;
};

}  // namespace

/// One of the game server's threads, and the links that it serves. A link is served by the
/// thread of its game, so that the moves in a room never wait for another thread.
class GameServer::Shard final : public ConnectionOwner {
 public:
  Shard(Loop& _loop, GameDirectory& _directory);

  void Run();
  /// The processor time that the thread has used so far. Any thread may ask.
  [[nodiscard]] double ProcessorSeconds() const {
    timespec used{};
    const std::optional<clockid_t> clock = processorClock;
    if (!clock || clock_gettime(*clock, &used) != 0) return 0;
    return static_cast<double>(used.tv_sec) + (static_cast<double>(used.tv_nsec) * 1e-9);
  }
  [[nodiscard]] size_t LinkCount() const { return linkCount; }
  void Stop() { context.stop(); }
  void Join() {
    if (thread.joinable()) thread.join();
  }
  /// After every thread has stopped: ends the links, with every loop still in place.
  void Drop() {
    context.shutdown();
    links.clear();
    toFlush.clear();
  }

  Switchboard& GetSwitchboard() { return switchboard; }

  std::span<char> ReadBuffer() override { return readBuffer; }
  size_t CommandReceived(Connection& _connection, std::string_view _command) override;

  void FlushSoon(std::shared_ptr<Connection> _connection) override {
    bool first = false;
    {
      const std::scoped_lock lock(flushMutex);
      first = toFlush.empty();
      toFlush.push_back(std::move(_connection));
    }
    // Posting queues the flush behind the other links that are ready, so a busy server sends
    // several events in one write while a quiet one sends at once.
    if (first) asio::post(context, [this] { FlushAll(); });
  }

  void Ended(Connection& _connection) override;
  ConnectionOwner& HomeFor(const Connection& _connection) override;

  void Adopt(std::shared_ptr<Connection> _connection) override {
    asio::post(context, [this, connection = std::move(_connection)] {
      links.emplace(connection.get(), connection);
      linkCount = links.size();
      connection->Start();
    });
  }

  std::shared_ptr<Connection> Release(Connection& _connection) override {
    std::shared_ptr<Connection> released = links.extract(&_connection).mapped();
    linkCount = links.size();
    return released;
  }

  asio::io_context& Context() override { return context; }

 private:
  void FlushAll() {
    {
      const std::scoped_lock lock(flushMutex);
      flushing.swap(toFlush);
    }
    for (const auto& connection : flushing) connection->Flush(*this);
    flushing.clear();
  }

  void TendLater();
  void BalanceLater();
  void Serve();

  Loop& loop;
  EventLoop context;
  Switchboard switchboard;
  std::array<char, READ_SIZE> readBuffer{};
  asio::steady_timer timer{context};
  asio::steady_timer balanceTimer{context};

  std::unordered_map<Connection*, std::shared_ptr<Connection>> links;
  std::atomic<size_t> linkCount = 0;
  std::mutex flushMutex;
  std::vector<std::shared_ptr<Connection>> toFlush;
  std::vector<std::shared_ptr<Connection>> flushing;

  std::jthread thread;
  std::atomic<std::optional<clockid_t>> processorClock;
};

/// The game server's threads and what they share.
class GameServer::Loop {
 public:
  using Request = std::function<void(GameControl&)>;

  Loop(GameServerOptions _options, GameDirectory& _directory, Presence& _presence)
      : options(std::move(_options)), commons(_presence), balancer(options.balance) {
    const int threads = options.threads > 0
                            ? options.threads
                            : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i) shards.push_back(std::make_unique<Shard>(*this, _directory));
    acceptor.emplace(shards.front()->Context(),
                     tcp::endpoint(asio::ip::make_address(options.address),
                                   static_cast<uint16_t>(options.port)));
    port = acceptor->local_endpoint().port();
    Accept();
    for (const auto& shard : shards) shard->Run();
  }

  ~Loop() {
    // A thread may still hand work to another, so none goes before all have stopped.
    for (const auto& shard : shards) shard->Stop();
    for (const auto& shard : shards) shard->Join();
    for (const auto& shard : shards) shard->Drop();
    acceptor.reset();
  }

  [[nodiscard]] int Port() const { return port; }

  /// The one operation for other threads.
  void Ask(Request _request) {
    {
      const std::scoped_lock lock(requestsMutex);
      requests.push_back(std::move(_request));
      ++unserved;
    }
    Shard& first = *shards.front();
    asio::post(first.Context(), [this, &first] { ServeRequests(first.GetSwitchboard()); });
  }

  /// Carries out the requests that wait, in the order in which they came. Returns once those that
  /// another thread is carrying out are done too.
  void ServeRequests(Switchboard& _switchboard) {
    const std::scoped_lock serving(servingMutex);
    std::vector<Request> due;
    {
      const std::scoped_lock lock(requestsMutex);
      due.swap(requests);
    }
    for (const Request& request : due) {
      try {
        request(_switchboard);
      } catch (const std::exception& error) {
        Log::Error("The game server could not follow a change in the store: {}", error.what());
      }
      --unserved;
    }
  }

  [[nodiscard]] bool HasRequests() const { return unserved > 0; }

  /// A game that is new to the table goes where the load is gathered.
  Shard& ShardOfGame(int _gameID) {
    {
      const std::shared_lock lock(placementMutex);
      if (const auto found = placement.find(_gameID); found != placement.end())
        return *shards[found->second];
    }
    const std::scoped_lock lock(placementMutex);
    return *shards[placement.try_emplace(_gameID, gathering).first->second];
  }
  void PlaceGame(int _gameID, size_t _thread) {
    const std::scoped_lock lock(placementMutex);
    placement[_gameID] = _thread % shards.size();
  }
  [[nodiscard]] size_t PlacedGames() const {
    const std::shared_lock lock(placementMutex);
    return placement.size();
  }
  [[nodiscard]] std::vector<size_t> LinksPerThread() const {
    std::vector<size_t> counts;
    for (const auto& shard : shards) counts.push_back(shard->LinkCount());
    return counts;
  }
  Shard& First() { return *shards.front(); }
  Commons& GetCommons() { return commons; }
  const GameServerOptions& Options() const { return options; }

  void Ended(Connection& _connection) {
    --linkCount;
    if (!options.rateLimits) return;
    const std::scoped_lock lock(admissionMutex);
    admission.Release(_connection.Address());
  }

  /// On the first shard's thread, with the other tending.
  void Tend(Clock::time_point _now) {
    {
      const std::scoped_lock lock(admissionMutex);
      admission.Sweep(_now);
    }
    if (!accepting) Accept();
  }

  /// On the first shard's thread. Measures each thread and each game over the time since the last
  /// call, and moves games where the balancer says. Links follow their game after their next read.
  void Balance(Clock::time_point _now) {
    // Also with one thread, which has nothing to balance: what the round forgets and takes below
    // would otherwise pile up for every game ever played.
    const double seconds = std::chrono::duration<double>(_now - lastBalance).count();
    lastBalance = _now;
    std::vector<ThreadLoad> loads(shards.size());
    const bool first = processorSeconds.empty();
    processorSeconds.resize(shards.size());
    for (size_t i = 0; i < shards.size(); ++i) {
      const double used = shards[i]->ProcessorSeconds();
      loads[i].busy =
          seconds > 0 ? std::clamp((used - processorSeconds[i]) / seconds, 0.0, 1.0) : 0;
      processorSeconds[i] = used;
    }
    if (first) return;
    std::unordered_map<int, uint64_t> work;
    for (const auto& shard : shards) {
      for (const auto& [gameID, done] : shard->GetSwitchboard().TakeWork()) work[gameID] += done;
    }
    // Every read on every thread looks its game up in the placement, so the lock is held
    // exclusively only to forget games and to apply moves, never while the rooms are searched or
    // the balancer plans.
    std::vector<std::pair<int, size_t>> placed;
    {
      const std::shared_lock lock(placementMutex);
      placed.assign(placement.begin(), placement.end());
    }
    // A game that nobody plays any more needs no place, and is left out of the round.
    std::vector<int> empty;
    {
      const std::shared_lock rooms(commons.mutex);
      for (const auto& [gameID, thread] : placed) {
        if (commons.lobby.Game(gameID).empty()) {
          empty.push_back(gameID);
          continue;
        }
        const auto found = work.find(gameID);
        loads[thread].games.push_back(
            {gameID, found == work.end() ? 0.0 : static_cast<double>(found->second)});
      }
    }
    if (!empty.empty()) {
      // Looked at again with both locks held, since a player may have joined meanwhile.
      const std::shared_lock rooms(commons.mutex);
      const std::scoped_lock lock(placementMutex);
      for (const int gameID : empty) {
        if (commons.lobby.Game(gameID).empty()) placement.erase(gameID);
      }
    }
    const std::vector<GameMove> moves = balancer.Plan(loads);
    {
      const std::scoped_lock lock(placementMutex);
      for (const GameMove& move : moves) {
        // Only this round forgets games, and it plans none of those, so each game planned is still
        // placed; the look-up keeps a move from ever giving a place to a game without one.
        if (const auto found = placement.find(move.gameID); found != placement.end())
          found->second = move.to;
      }
      gathering = balancer.Gathering();
    }
    if (moves.empty()) return;
    std::string busy;
    for (const ThreadLoad& load : loads) busy += fmt::format(" {:.2f}", load.busy);
    Log::Info("Moved {} games between the relaying threads, whose busy shares were{}.",
              moves.size(), busy);
  }

 private:
  void Accept() {
    accepting = true;
    Shard& next = GatheringShard();
    acceptor->async_accept(
        next.Context(), caller,
        [this, &next](boost::system::error_code _error, GameSocket _socket) {
          if (_error) {
            // Most likely out of descriptors. Trying again at once would only spin.
            Log::Warning("The game server cannot accept a link: {}", _error.message());
            accepting = false;
            return;
          }
          if (linkCount < MAX_LINKS && Admit()) {
            ++linkCount;
            next.Adopt(
                std::make_shared<Connection>(std::move(_socket), next, options, caller.address()));
          }
          Accept();
        });
  }

  Shard& GatheringShard() {
    const std::shared_lock lock(placementMutex);
    return *shards[gathering];
  }

  bool Admit() {
    if (!options.rateLimits) return true;
    const std::scoped_lock lock(admissionMutex);
    return admission.Admit(caller.address(), Clock::now());
  }

  GameServerOptions options;
  Commons commons;
  std::mutex admissionMutex;
  Admission admission;
  std::atomic<size_t> linkCount = 0;

  std::optional<tcp::acceptor> acceptor;
  int port = 0;
  tcp::endpoint caller;
  bool accepting = false;

  mutable std::shared_mutex placementMutex;
  std::unordered_map<int, size_t> placement;  ///< Of each game that has members: its thread.
  size_t gathering = 0;
  Balancer balancer;
  Clock::time_point lastBalance = Clock::now();
  std::vector<double> processorSeconds;  ///< Of each thread, at the last balancing.

  std::mutex servingMutex;
  std::mutex requestsMutex;
  std::vector<Request> requests;
  std::atomic<size_t> unserved = 0;  ///< Asked for, and not yet carried out to the end.

  /// Last, so that they are stopped before anything they use goes away.
  std::vector<std::unique_ptr<Shard>> shards;
};

GameServer::Shard::Shard(Loop& _loop, GameDirectory& _directory)
    : loop(_loop), switchboard(_directory, _loop.GetCommons()) {}

void GameServer::Shard::Run() {
  TendLater();
  if (this == &loop.First()) BalanceLater();
  thread = std::jthread([this] { Serve(); });
  clockid_t clock{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) == 0) processorClock = clock;
}

size_t GameServer::Shard::CommandReceived(Connection& _connection, std::string_view _command) {
  // The command may be the app's reaction to the web reply behind a request that still waits.
  if (loop.HasRequests()) loop.ServeRequests(switchboard);
  try {
    return switchboard.CommandReceived(_connection, _command);
  } catch (const std::exception& error) {
    Log::Error("A command of user {} failed, so the link ends: {}", _connection.userID,
               error.what());
    switchboard.LinkEnded(_connection);
    _connection.Close();
    return 0;
  }
}

void GameServer::Shard::Ended(Connection& _connection) {
  switchboard.LinkEnded(_connection);
  loop.Ended(_connection);
  links.erase(&_connection);
}

ConnectionOwner& GameServer::Shard::HomeFor(const Connection& _connection) {
  std::optional<int> gameID;
  {
    const std::shared_lock lock(loop.GetCommons().mutex);
    gameID = _connection.whereabouts.gameID;
  }
  return gameID ? static_cast<ConnectionOwner&>(loop.ShardOfGame(*gameID)) : *this;
}

void GameServer::Shard::Serve() {
  const Clock::duration turn = loop.Options().turn;
  if (turn <= Clock::duration::zero()) {
    context.run();
    return;
  }
  // Waking up costs a thread more than most events do, and a thread that has just woken relays
  // more slowly than one at work. So a thread that had little to do sleeps for the rest of its
  // turn, then relays in one go what arrived meanwhile, writing more of it in one piece. A busy
  // thread's turns last longer and it never sleeps: an event waits at most a turn longer on each
  // thread that it passes through, and the most that a thread carries stays as it was.
  while (!context.stopped()) {
    Clock::time_point began = Clock::now();
    if (context.poll() == 0) {
      // Nothing was ready: the turn begins with the next event.
      if (context.run_one() == 0) break;
      began = Clock::now();
      context.poll();
    }
    if (Clock::now() < began + turn) std::this_thread::sleep_until(began + turn);
  }
}

void GameServer::Shard::TendLater() {
  timer.expires_after(TEND_PERIOD);
  timer.async_wait([this](boost::system::error_code) {
    const auto now = Clock::now();
    for (auto next = links.begin(); next != links.end();) {
      // Tending may end the link and so remove its entry.
      const std::shared_ptr<Connection> connection = (next++)->second;
      connection->Tend(now);
    }
    if (this == &loop.First()) loop.Tend(now);
    TendLater();
  });
}

void GameServer::Shard::BalanceLater() {
  balanceTimer.expires_after(BALANCE_PERIOD);
  balanceTimer.async_wait([this](boost::system::error_code) {
    loop.Balance(Clock::now());
    BalanceLater();
  });
}

GameServer::GameServer(const GameServerOptions& _options, GameDirectory& _directory) {
  try {
    loop = std::make_unique<Loop>(_options, _directory, presence);
  } catch (const boost::system::system_error& error) {
    throw std::runtime_error(fmt::format("The game server cannot listen on {} port {}: {}",
                                         _options.address, _options.port, error.code().message()));
  }
}

GameServer::~GameServer() = default;

int GameServer::Port() const { return loop->Port(); }

void GameServer::PlaceGame(int _gameID, int _thread) {
  loop->PlaceGame(_gameID, static_cast<size_t>(_thread));
}

size_t GameServer::PlacedGames() const { return loop->PlacedGames(); }

std::vector<size_t> GameServer::LinksPerThread() const { return loop->LinksPerThread(); }

void GameServer::SignInsChanged(int _userID) {
  loop->Ask([=](GameControl& _control) { _control.SignInsChanged(_userID); });
}

void GameServer::PlayerRemoved(int _instanceID, int _userID) {
  loop->Ask([=](GameControl& _control) { _control.PlayerRemoved(_instanceID, _userID); });
}

void GameServer::InvitationEnded(int _instanceID, int _userID) {
  loop->Ask([=](GameControl& _control) { _control.InvitationEnded(_instanceID, _userID); });
}

void GameServer::Announce(std::string _message) {
  loop->Ask([message = std::move(_message)](GameControl& _control) { _control.Announce(message); });
}

}  // namespace piecemeal::server
