#include <QCoreApplication>
#include <deque>
#include <fstream>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include "../figures.h"
#include "bare_forwarder.h"
#include "crowded_server.h"
#include "load_generator.h"
#include "redis_server.h"
#include "server/game/game_server.h"
#include "support/relay/raw_link.h"

namespace piecemeal {
namespace {
using SteadyClock = std::chrono::steady_clock;

constexpr int ROOM_SIZE = 8;
constexpr int LOAD_LINKS = 1000;
constexpr int IDLE_LINKS = 5000;
/// Threads that seat the idle links side by side.
constexpr int SEATING_THREADS = 10;
constexpr int GENERATORS = 8;
/// Relaying threads for the figures "on all cores". The generators need cores of their own, and
/// eight is the size of the smallest machine that the project plans for.
constexpr int SERVER_CORES = 8;
constexpr double STEP_SECONDS = 1;
constexpr double DELAY_LIMIT_MS = 10;
/// Deliveries a second, each a move that reaches the seven others of its room.
constexpr auto RATES =
    std::to_array<int>({35'000, 70'000, 105'000, 150'000, 200'000, 300'000, 400'000, 500'000,
                        650'000, 800'000, 1'000'000, 1'500'000, 2'000'000});
/// The floor, and the relay that sends each event at once, are needed only for the comparisons,
/// which the lower rates give.
constexpr int COMPARED_TOP_RATE = 105'000;

/// Processor seconds that the process and its threads have used, as the kernel counts them.
double ProcessorSeconds(pid_t _process) {
  std::ifstream stat(fmt::format("/proc/{}/stat", _process));
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold spaces; the fields after it are plain.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double user = 0;
  double system = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stod(field);
    if (index == 15) {
      system = std::stod(field);
      break;
    }
  }
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Step {
  int rate;
  double cpuPerMillion;
  double p50Ms;
  double p99Ms;
  uint64_t lost;
  uint64_t reordered;
  double generatorCpuShare;  ///< Of the busiest generator.
  double generatorLagP99Ms;  ///< Of the latest generator.
  double sentShare;          ///< Of the moves that were due.
};

/// Who plays which rooms: whole rooms, as evenly as they go.
std::vector<std::vector<Seat>> Share(const std::vector<CrowdedServer::Player>& _players) {
  std::vector<std::vector<Seat>> shares(GENERATORS);
  constexpr int ROOMS = LOAD_LINKS / ROOM_SIZE;
  for (int room = 0; room < ROOMS; ++room) {
    for (int seat = 0; seat < ROOM_SIZE; ++seat) {
      const CrowdedServer::Player& player = _players[(room * ROOM_SIZE) + seat];
      shares[room * GENERATORS / ROOMS].push_back(
          {player.userID, player.instanceID, player.clientID});
    }
  }
  return shares;
}

/// A carrier under the load, and what it has shown so far.
struct Contender {
  std::string name;
  Carrier carrier;
  int port;
  pid_t process;
  int topRate;       ///< It is not loaded beyond.
  int reportedRate;  ///< It is loaded up to here even when its delays are too long before.
  std::vector<std::vector<Seat>> shares;  ///< For each generator.
  std::vector<Step> steps;
  bool climbing = true;
};

class Load {
 public:
  explicit Load(std::deque<LoadGenerator>& _generators) : generators(_generators) {}

  /// Raises the rate step by step, each contender in turn at each rate, so that a change in the
  /// machine's load falls on all alike. A contender stops once it falls behind. A rate at which
  /// the delays are too long, and which would end the climb, is measured once more, and the
  /// second measurement counts.
  void Climb(std::vector<Contender>& _contenders) {
    for (size_t set = 0; set < _contenders.size(); ++set) {
      // One after the other, so that a carrier which seats by arrival makes the same rooms.
      for (size_t i = 0; i < generators.size(); ++i) {
        generators[i].Seat(static_cast<int>(set), _contenders[set].carrier, _contenders[set].port,
                           _contenders[set].shares[i]);
      }
    }
    for (const int rate : RATES) {
      for (size_t set = 0; set < _contenders.size(); ++set) {
        Contender& contender = _contenders[set];
        if (!contender.climbing || rate > contender.topRate) continue;
        Step step = Measure(static_cast<int>(set), rate, contender);
        Print(contender, step);
        if (step.lost == 0 && step.p99Ms > DELAY_LIMIT_MS && rate >= contender.reportedRate) {
          // Saturation shows again; a moment's load elsewhere on the machine seldom does.
          const uint64_t reordered = step.reordered;
          step = Measure(static_cast<int>(set), rate, contender);
          step.reordered += reordered;
          Print(contender, step);
        }
        contender.steps.push_back(step);
        contender.climbing =
            step.lost == 0 && (step.p99Ms <= DELAY_LIMIT_MS || rate < contender.reportedRate);
      }
    }
  }

 private:
  static void Print(const Contender& _contender, const Step& _step) {
    fmt::print(stderr,
               "{:>6} {:>7}/s: {:6.2f} cpu s/M, p50 {:7.3f} ms, p99 {:8.3f} ms, lost {}, "
               "reordered {}; generators: cpu {:4.2f}, lag p99 {:6.3f} ms, sent {:5.3f}\n",
               _contender.name, _step.rate, _step.cpuPerMillion, _step.p50Ms, _step.p99Ms,
               _step.lost, _step.reordered, _step.generatorCpuShare, _step.generatorLagP99Ms,
               _step.sentShare);
  }

  Step Measure(int _set, int _rate, const Contender& _contender) {
    const pid_t process = _contender.process;
    const uint32_t firstNumber = 10'000'000 * (++runs % 100);
    const double cpuBefore = ProcessorSeconds(process);
    const auto start = SteadyClock::now();
    for (size_t i = 0; i < generators.size(); ++i)
      generators[i].Start(_set, MovesPerSecond(_contender, i, _rate), STEP_SECONDS, firstNumber);
    std::vector<double> delays;
    Step step{.rate = _rate};
    uint64_t sent = 0;
    uint64_t due = 0;
    uint64_t received = 0;
    for (size_t i = 0; i < generators.size(); ++i) {
      const GeneratorOutcome outcome = generators[i].Finish();
      const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
      delays.insert(delays.end(), outcome.delaysMs.begin(), outcome.delaysMs.end());
      step.lost += outcome.expected - std::min(outcome.expected, outcome.received) + outcome.stray;
      step.reordered += outcome.reordered;
      step.generatorCpuShare = std::max(step.generatorCpuShare, outcome.cpuSeconds / wall);
      step.generatorLagP99Ms = std::max(step.generatorLagP99Ms, outcome.lagP99Ms);
      sent += outcome.sent;
      received += outcome.received;
      due += static_cast<uint64_t>(MovesPerSecond(_contender, i, _rate) * STEP_SECONDS);
    }
    step.cpuPerMillion =
        (ProcessorSeconds(process) - cpuBefore) / static_cast<double>(received) * 1e6;
    step.p50Ms = Percentile(delays, 0.5);
    step.p99Ms = Percentile(delays, 0.99);
    step.sentShare = static_cast<double>(sent) / static_cast<double>(due);
    return step;
  }

  /// The share of generator `_index` in a total of `_rate` deliveries a second.
  static double MovesPerSecond(const Contender& _contender, size_t _index, int _rate) {
    const double share = static_cast<double>(_contender.shares[_index].size()) / LOAD_LINKS;
    return _rate / double(ROOM_SIZE - 1) * share;
  }

  std::deque<LoadGenerator>& generators;
  uint32_t runs = 0;
};

std::string Thousands(int _rate) { return fmt::format("{}k", _rate / 1000); }

/// The highest rate whose delays stayed within the limit, with nothing lost.
int Capacity(const std::vector<Step>& _steps) {
  int capacity = 0;
  for (const Step& step : _steps) {
    if (step.p99Ms > DELAY_LIMIT_MS || step.lost > 0) break;
    capacity = step.rate;
  }
  return capacity;
}

std::optional<Step> At(const std::vector<Step>& _steps, int _rate) {
  for (const Step& step : _steps) {
    if (step.rate == _rate) return step;
  }
  return std::nullopt;
}

/// Per rate: `prefix` + "cpu_per_million_at_35k_s", "p50_ms_at_35k", "p99_ms_at_35k".
void AddSteps(Figures& _figures, const std::string& _prefix, const std::vector<Step>& _steps) {
  for (const Step& step : _steps) {
    const std::string rate = Thousands(step.rate);
    _figures.emplace_back(_prefix + "cpu_per_million_at_" + rate + "_s", step.cpuPerMillion);
    _figures.emplace_back(_prefix + "p50_ms_at_" + rate, step.p50Ms);
    _figures.emplace_back(_prefix + "p99_ms_at_" + rate, step.p99Ms);
  }
}

/// The rate at which p99 first passed the limit; 0 where it never did.
double PassesLimitAt(const std::vector<Step>& _steps) {
  for (const Step& step : _steps) {
    if (step.p99Ms > DELAY_LIMIT_MS) return step.rate;
  }
  return 0;
}

/// How much the generators had to do, at the rates that the carriers kept up with.
void AddGeneratorFigures(Figures& _figures, const std::vector<std::vector<Step>>& _climbs) {
  double cpuShare = 0;
  double lag = 0;
  double sentShare = 1;
  for (const std::vector<Step>& climb : _climbs) {
    for (const Step& step : climb) {
      if (step.p99Ms > DELAY_LIMIT_MS) continue;
      cpuShare = std::max(cpuShare, step.generatorCpuShare);
      lag = std::max(lag, step.generatorLagP99Ms);
      sentShare = std::min(sentShare, step.sentShare);
    }
  }
  _figures.emplace_back("generator_cpu_share_max", cpuShare);
  _figures.emplace_back("generator_lag_p99_ms_max", lag);
  _figures.emplace_back("generator_sent_share_min", sentShare);
}

double Ratio(const std::vector<Step>& _over, const std::vector<Step>& _under, int _rate) {
  const std::optional<Step> over = At(_over, _rate);
  const std::optional<Step> under = At(_under, _rate);
  return over && under ? over->cpuPerMillion / under->cpuPerMillion : 0;
}

uint64_t LostOrReordered(const std::vector<Step>& _steps) {
  uint64_t count = 0;
  for (const Step& step : _steps) count += step.lost + step.reordered;
  return count;
}

}  // namespace

Figures RelayBench(int& _argc, char** _argv) {
  const auto began = SteadyClock::now();
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  descriptors.rlim_cur = descriptors.rlim_max;
  setrlimit(RLIMIT_NOFILE, &descriptors);

  // Every process forks before the first thread.
  std::deque<LoadGenerator> generators(GENERATORS);
  const BareForwarder bare(ROOM_SIZE, server::GameServerOptions{}.turn);
  const QCoreApplication application(_argc, _argv);
  CrowdedServer crowd(LOAD_LINKS + IDLE_LINKS, ROOM_SIZE, SERVER_CORES);
  const CrowdedServer oneCoreCrowd(LOAD_LINKS, ROOM_SIZE, 1);
  const CrowdedServer atOnceCrowd(LOAD_LINKS, ROOM_SIZE, SERVER_CORES, 0);

  // The idle links stay through the load, as they would on a real server.
  std::vector<std::deque<RawLink>> idle(SEATING_THREADS);
  double kilobytesPerLink = 0;
  {
    const double emptyKilobytes = crowd.ResidentKilobytes();
    // Each link waits for its answers, as an app does, and so for a turn of the server's. One
    // after the other, that would take most of the time that the suite has.
    const std::span waiting = std::span(crowd.players).subspan(LOAD_LINKS);
    // A failure is carried over to this thread, where it can end the suite in good order.
    std::vector<std::exception_ptr> failures(idle.size());
    std::vector<std::jthread> seating;
    for (size_t i = 0; i < idle.size(); ++i) {
      seating.emplace_back([&, i] {
        try {
          for (size_t at = i; at < waiting.size(); at += idle.size()) {
            RawLink& link = idle[i].emplace_back(crowd.gamePort);
            if (!link.Connect(waiting[at].userID, waiting[at].clientID))
              throw std::runtime_error("A link was refused.");
            link.JoinGame(waiting[at].instanceID);
          }
        } catch (...) {
          failures[i] = std::current_exception();
        }
      });
    }
    seating.clear();
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }
    for (std::deque<RawLink>& links : idle) {
      for (RawLink& link : links) link.Drain();
    }
    kilobytesPerLink = (crowd.ResidentKilobytes() - emptyKilobytes) / IDLE_LINKS;
  }

  std::vector<Contender> contenders;
  contenders.push_back({"relay",
                        Carrier::RELAY,
                        crowd.gamePort,
                        crowd.Process(),
                        RATES.back(),
                        300'000,
                        Share(crowd.players),
                        {}});
  contenders.push_back({"1 core",
                        Carrier::RELAY,
                        oneCoreCrowd.gamePort,
                        oneCoreCrowd.Process(),
                        RATES.back(),
                        0,
                        Share(oneCoreCrowd.players),
                        {}});
  contenders.push_back({"at once",
                        Carrier::RELAY,
                        atOnceCrowd.gamePort,
                        atOnceCrowd.Process(),
                        COMPARED_TOP_RATE,
                        105'000,
                        Share(atOnceCrowd.players),
                        {}});
  contenders.push_back({"bare",
                        Carrier::BARE,
                        bare.port,
                        bare.process,
                        COMPARED_TOP_RATE,
                        105'000,
                        Share(crowd.players),
                        {}});
  const std::unique_ptr<RedisServer> redisServer = RedisServer::StartIfInstalled();
  if (redisServer) {
    contenders.push_back({"redis",
                          Carrier::REDIS,
                          redisServer->port,
                          redisServer->Process(),
                          RATES.back(),
                          105'000,
                          Share(crowd.players),
                          {}});
  } else {
    fmt::print(stderr, "redis-server is not installed, so the Redis column is left out.\n");
  }
  Load(generators).Climb(contenders);
  const std::vector<Step>& relay = contenders[0].steps;
  const std::vector<Step>& oneCore = contenders[1].steps;
  const std::vector<Step>& atOnce = contenders[2].steps;
  const std::vector<Step>& floor = contenders[3].steps;
  const std::vector<Step> redis = redisServer ? contenders[4].steps : std::vector<Step>();

  Figures figures;
  const std::optional<Step> at105 = At(relay, 105'000);
  const std::optional<Step> at300 = At(relay, 300'000);
  figures.emplace_back("cpu_per_million_at_105k_s", at105 ? at105->cpuPerMillion : 0);
  figures.emplace_back("redis_cpu_per_million_at_105k_s",
                       At(redis, 105'000) ? At(redis, 105'000)->cpuPerMillion : 0);
  figures.emplace_back("relay_cpu_over_redis_at_105k", Ratio(relay, redis, 105'000));
  figures.emplace_back("relay_cpu_over_bare_at_105k", Ratio(relay, floor, 105'000));
  figures.emplace_back("one_core_cpu_over_redis_at_105k", Ratio(oneCore, redis, 105'000));
  figures.emplace_back("relay_cpu_over_at_once_at_105k", Ratio(relay, atOnce, 105'000));
  figures.emplace_back("at_once_cpu_over_redis_at_105k", Ratio(atOnce, redis, 105'000));
  figures.emplace_back("p99_ms_at_300k", at300 ? at300->p99Ms : 0);
  figures.emplace_back("lost_or_reordered",
                       LostOrReordered(relay) + LostOrReordered(oneCore) + LostOrReordered(atOnce));
  figures.emplace_back("idle_kb_per_link", kilobytesPerLink);
  figures.emplace_back("capacity_one_core", Capacity(oneCore));
  figures.emplace_back("capacity_all_cores", Capacity(relay));
  figures.emplace_back("cores", SERVER_CORES);
  figures.emplace_back("capacity_all_over_one_core",
                       static_cast<double>(Capacity(relay)) / std::max(1, Capacity(oneCore)));
  figures.emplace_back("p99_passes_10ms_at", PassesLimitAt(relay));
  figures.emplace_back("one_core_p99_passes_10ms_at", PassesLimitAt(oneCore));
  figures.emplace_back("redis_capacity", Capacity(redis));
  figures.emplace_back("redis_lost_or_reordered", LostOrReordered(redis));
  figures.emplace_back("bare_lost_or_reordered", LostOrReordered(floor));
  AddGeneratorFigures(figures, {relay, oneCore, atOnce, floor, redis});
  AddSteps(figures, "", relay);
  AddSteps(figures, "one_core_", oneCore);
  AddSteps(figures, "at_once_", atOnce);
  AddSteps(figures, "bare_", floor);
  AddSteps(figures, "redis_", redis);
  figures.emplace_back("suite_seconds",
                       std::chrono::duration<double>(SteadyClock::now() - began).count());
  return figures;
}

}  // namespace piecemeal
