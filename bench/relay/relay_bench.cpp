#include <QCoreApplication>
#include <charconv>
#include <deque>
#include <future>

#include <fmt/format.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "../figures.h"
#include "bare_forwarder.h"
#include "base/json_writer.h"
#include "crowded_server.h"
#include "support/relay/raw_link.h"
#include "support/server/web_user.h"

namespace piecemeal {
namespace {
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Links = std::deque<RawLink>;

constexpr int ROOM_SIZE = 8;
constexpr int IDLE_LINKS = 5000;
constexpr int STEADY_LINKS = 1000;
constexpr int RACING_LINKS = 16 * ROOM_SIZE;

constexpr std::string_view PIECE_PREFIX = "34C-";

/// A move as an app sends it. The piece's number is the means to tell one from another.
std::string Move(const CrowdedServer::Player& _player, int _number) {
  JsonWriter move("move");
  move.Int("sender_user_id", _player.userID).Int("puzzle_instance_id", _player.instanceID);
  move.Text("object", fmt::format("{}{}", PIECE_PREFIX, _number));
  for (const char* key : {"x", "y", "z", "rot", "drop_dx", "drop_dy", "drop_dz"})
    move.Float(key, -0.3172594F);
  for (const char* key : {"is_piece", "connected", "inPlace", "connUp", "connRight", "connDown",
                          "connLeft", "move_selected"}) {
    move.Flag(key, false);
  }
  return Wrap(To::GAME, _player.instanceID, move.Finish(),
              fmt::format(R"("exclude_user_id":{},"must_be_member":1,)", _player.userID));
}

double ProcessorSeconds(pid_t _process) {
  clockid_t clock = 0;
  timespec used{};
  clock_getcpuclockid(_process, &clock);
  clock_gettime(clock, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / std::nano::den;
}

struct Race {
  double processorSeconds;
  double deliveriesPerSecond;
};

/// In every room one player after the other moves, as soon as the last move has reached everybody.
Race RunRace(Links& _links, const CrowdedServer& _crowd, pid_t _relay,
             std::string_view _terminator) {
  constexpr int TURNS = 400;
  std::vector<std::string> moves;
  for (int i = 0; i < RACING_LINKS; ++i)
    moves.push_back(Move(_crowd.players[i], i).append(_terminator));

  int deliveries = 0;
  const double before = ProcessorSeconds(_relay);
  const double ms = Milliseconds([&] {
    for (int turn = 0; turn < TURNS; ++turn) {
      const int seat = turn % ROOM_SIZE;
      for (int i = seat; i < RACING_LINKS; i += ROOM_SIZE) _links[i].Write(moves[i]);
      for (int i = 0; i < RACING_LINKS; ++i) {
        if (i % ROOM_SIZE == seat) continue;
        if (!_links[i].Next()) throw std::runtime_error("A link ended.");
        ++deliveries;
      }
    }
  });
  return {ProcessorSeconds(_relay) - before, deliveries / ms * std::milli::den};
}

/// Saves and logs in without a pause until told to stop, and returns how often it did both.
int KeepTheWebServiceBusy(const CrowdedServer& _crowd, const std::atomic<bool>& _stop) {
  const WebFields account = {
      {"username", "Busy"}, {"password", "a long password"}, {"email", "busy@example.org"}};
  WebUser user(_crowd.baseUrl, _crowd.players.back().clientID);
  const auto require = [](const WebAnswer& _answer) {
    if (_answer.Outcome() != "success")
      throw std::runtime_error("The web service said: " + _answer.body);
  };
  require(user.Introduce("Busy").Get("create_password", account));
  int rounds = 0;
  for (; !_stop; ++rounds) {
    require(user.Save(_crowd.players.back().instanceID));
    require(user.Get("log_in", account));
  }
  return rounds;
}

/// Every link moves twice a second, and every delivery is checked and timed.
class SteadyPlay {
 public:
  SteadyPlay(Links& _links, const CrowdedServer& _crowd) : links(_links), crowd(_crowd) {
    for (uint32_t i = 0; i < STEADY_LINKS; ++i) {
      epoll_event interest{.events = EPOLLIN, .data = {.u32 = i}};
      epoll_ctl(poller, EPOLL_CTL_ADD, links[i].Descriptor(), &interest);
    }
    const auto start = SteadyClock::now();
    const auto giveUp = start + MOVES * INTERVAL + 5s;
    while (inOrder < DELIVERIES && SteadyClock::now() < giveUp) {
      while (sentAt.size() < MOVES && start + sentAt.size() * INTERVAL <= SteadyClock::now())
        SendNext();
      Receive();
    }
    close(poller);
  }

  int LostOrReordered() const { return DELIVERIES - inOrder + outOfOrder; }

  std::vector<double> delaysMs;

 private:
  static constexpr std::chrono::microseconds INTERVAL = 500'000us / STEADY_LINKS;
  static constexpr int MOVES = 10s / INTERVAL;
  static constexpr int DELIVERIES = MOVES * (ROOM_SIZE - 1);

  void SendNext() {
    const int number = static_cast<int>(sentAt.size());
    const std::string move = Move(crowd.players[number % STEADY_LINKS], number);
    sentAt.push_back(SteadyClock::now());
    links[number % STEADY_LINKS].Send(move);
  }

  void Receive() {
    std::array<epoll_event, 256> ready;
    const int count = std::max(0, epoll_wait(poller, ready.data(), ready.size(), 1));
    for (const epoll_event& link : std::span(ready).first(count)) {
      for (const std::string& event : links[link.data.u32].ReadAvailable())
        Check(link.data.u32, event);
    }
  }

  void Check(uint32_t _receiver, std::string_view _event) {
    const size_t name = _event.find(PIECE_PREFIX);
    if (name == std::string_view::npos) return;
    int number = 0;
    std::from_chars(_event.begin() + name + PIECE_PREFIX.size(), _event.end(), number);
    delaysMs.push_back(
        std::chrono::duration<double, std::milli>(SteadyClock::now() - sentAt.at(number)).count());
    int& round = nextRound[_receiver][number % ROOM_SIZE];
    ++(round == number / STEADY_LINKS ? inOrder : outOfOrder);
    round = number / STEADY_LINKS + 1;
  }

  Links& links;
  const CrowdedServer& crowd;
  int poller = epoll_create1(EPOLL_CLOEXEC);
  std::vector<SteadyClock::time_point> sentAt;
  /// For each link, and each seat at its table.
  std::vector<std::array<int, ROOM_SIZE>> nextRound{STEADY_LINKS};
  int inOrder = 0;
  int outOfOrder = 0;
};

}  // namespace

Figures RelayBench(int& _argc, char** _argv) {
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  descriptors.rlim_cur = descriptors.rlim_max;
  setrlimit(RLIMIT_NOFILE, &descriptors);

  const BareForwarder bare(ROOM_SIZE);
  const QCoreApplication application(_argc, _argv);
  const CrowdedServer crowd(IDLE_LINKS + 1, ROOM_SIZE);

  Links links;
  const double emptyKilobytes = crowd.ResidentKilobytes();
  for (const CrowdedServer::Player& player : std::span(crowd.players).first(IDLE_LINKS)) {
    RawLink& link = links.emplace_back(crowd.gamePort);
    if (!link.Connect(player.userID, player.clientID))
      throw std::runtime_error("A link was refused.");
    link.JoinGame(player.instanceID);
  }
  for (RawLink& link : links) link.Drain();
  const double kilobytesPerLink = (crowd.ResidentKilobytes() - emptyKilobytes) / IDLE_LINKS;

  Links bareLinks;
  for (int i = 0; i < RACING_LINKS; ++i) bareLinks.emplace_back(bare.port).Next();
  // Taking turns lets a change in the machine's load fall on both alike.
  std::vector<double> ratios;
  std::vector<double> rates;
  for (int heat = 0; heat < 7; ++heat) {
    const Race real = RunRace(links, crowd, crowd.Process(), {"\0", 1});
    ratios.push_back(real.processorSeconds /
                     RunRace(bareLinks, crowd, bare.process, "\x03\n").processorSeconds);
    rates.push_back(real.deliveriesPerSecond);
  }

  std::atomic<bool> stop = false;
  auto webRounds =
      std::async(std::launch::async, [&] { return KeepTheWebServiceBusy(crowd, stop); });
  const SteadyPlay steady(links, crowd);
  stop = true;

  return {{"relay_cpu_over_bare", Median(ratios)},
          {"lost_or_reordered", steady.LostOrReordered()},
          {"idle_kb_per_link", kilobytesPerLink},
          {"deliveries_per_second", Median(rates)},
          {"delay_p99_ms", Percentile(steady.delaysMs, 0.99)},
          {"saves_and_log_ins_meanwhile", webRounds.get()}};
}

}  // namespace piecemeal
