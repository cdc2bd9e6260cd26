#pragma once

#include <atomic>

#include "platform/clock.h"

namespace piecemeal {

/// Time that passes only when told to. Apps and a server on another thread may share one.
class SimulatedClock : public Clock {
 public:
  /// A Thursday, 15 January 2026, at noon UTC.
  static constexpr double START = 1768478400;

  void Advance(double _seconds) { elapsed += _seconds; }

  double Monotonic() const override { return elapsed; }
  double UnixTime() const override { return START + elapsed; }

 private:
  std::atomic<double> elapsed = 0;
};

}  // namespace piecemeal
