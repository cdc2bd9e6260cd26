#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace piecemeal {

/// What carries the moves: the game server, the forwarder that only copies bytes, or Redis's
/// publish and subscribe, where every player listens to the other seven of its room.
enum class Carrier : uint8_t { RELAY, BARE, REDIS };

/// One player of the load. Players of one room sit side by side, eight to a room.
struct Seat {
  int userID;
  int roomID;
  std::string clientID;
};

/// What one generator saw during one open-loop run.
struct GeneratorOutcome {
  uint64_t sent = 0;
  uint64_t expected = 0;  ///< Deliveries owed for what was sent.
  uint64_t received = 0;
  uint64_t reordered = 0;
  uint64_t stray = 0;     ///< Arrived at a link outside the sender's room.
  double lagP99Ms = 0;    ///< How late the generator sent, against its schedule.
  double cpuSeconds = 0;  ///< The generator's own processor time during the run.
  /// For each delivery, from the time at which the move went out to its arrival.
  std::vector<float> delaysMs;
};

/// A process of its own that plays a share of the rooms on an open-loop schedule: each move is
/// due at a fixed time whatever the answers. It never waits for a socket: a move that the socket
/// cannot take yet is queued, and its delay then counts from the time at which it was due, so a
/// carrier that holds up the sender cannot hide that. How late the generator itself was is
/// reported apart.
class LoadGenerator {
 public:
  /// Forks, so make every generator before any thread.
  LoadGenerator();
  ~LoadGenerator();
  LoadGenerator(const LoadGenerator&) = delete;

  /// Sets of links that stay open side by side, so that runs on different carriers can take turns.
  static constexpr int SETS = 5;

  /// Links the seats to the carrier on `_port` as set `_set`, and returns once every link is ready.
  void Seat(int _set, Carrier _carrier, int _port, const std::vector<piecemeal::Seat>& _seats);
  /// Starts sending `_movesPerSecond` moves for `_seconds` on the links of `_set`. `_firstNumber`
  /// keeps the moves of one run apart from latecomers of the one before.
  void Start(int _set, double _movesPerSecond, double _seconds, uint32_t _firstNumber);
  /// Waits for the end of the run.
  GeneratorOutcome Finish();

  pid_t process = 0;

 private:
  int channel = -1;
};

}  // namespace piecemeal
