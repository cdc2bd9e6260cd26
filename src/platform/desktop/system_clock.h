/*
 * Reads the system's clocks as seconds in a `double`, taking monotonic time from CLOCK_BOOTTIME,
 * which on Linux goes on counting while the machine is suspended, as CLOCK_MONOTONIC does not.
 */
#pragma once

#include <ctime>

#include "platform/clock.h"

namespace piecemeal {

class SystemClock : public Clock {
 public:
  double Monotonic() const override { return Read(CLOCK_BOOTTIME); }
  double UnixTime() const override { return Read(CLOCK_REALTIME); }

  /// How long the machine has slept since it started.
  static double SecondsAsleep() { return Read(CLOCK_BOOTTIME) - Read(CLOCK_MONOTONIC); }

 private:
  static double Read(clockid_t _clock) {
    timespec now{};
    clock_gettime(_clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
};

}  // namespace piecemeal
