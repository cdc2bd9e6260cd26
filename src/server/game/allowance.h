#pragma once

#include <algorithm>
#include <chrono>

namespace piecemeal::server {

/// A budget that refills at a steady rate, up to a limit. It may be overdrawn, and is then
/// exhausted until the debt is paid.
class Allowance {
 public:
  using Time = std::chrono::steady_clock::time_point;

  Allowance(double _perSecond, double _limit, Time _now)
      : perSecond(_perSecond), limit(_limit), left(_limit), updated(_now) {}

  void Spend(double _amount, Time _now) {
    left = Left(_now) - _amount;
    updated = _now;
  }

  [[nodiscard]] bool IsExhausted(Time _now) const { return Left(_now) <= 0; }
  [[nodiscard]] bool IsFull(Time _now) const { return Left(_now) >= limit; }

 private:
  [[nodiscard]] double Left(Time _now) const {
    return std::min(limit,
                    left + perSecond * std::chrono::duration<double>(_now - updated).count());
  }

  double perSecond;
  double limit;
  double left;
  Time updated;
};

}  // namespace piecemeal::server
