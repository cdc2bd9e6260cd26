#pragma once

namespace piecemeal {

/// The only source of time. Safe to read from any thread.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Seconds since some fixed moment. Never goes back, and runs on while the machine sleeps.
  virtual double Monotonic() const = 0;
  /// Seconds since 1970, as the device believes.
  virtual double UnixTime() const = 0;
};

}  // namespace piecemeal
