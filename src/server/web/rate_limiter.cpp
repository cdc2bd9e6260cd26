#include "server/web/rate_limiter.h"

namespace piecemeal::server {
namespace {

using namespace std::chrono_literals;

constexpr auto SWEEP_PERIOD = 1min;
constexpr std::size_t MAX_ALLOWANCES = 200'000;

/// `burst` at once, and then one more every `period`.
struct Rate {
  int burst;
  std::chrono::duration<double> period;
};

// What is counted by address leaves room for a school class behind one router.
Rate RateOf(Limit _limit) {
  static const std::map<Limit, Rate> RATES = {
      {Limit::Requests, {3000, 10ms}},     {Limit::NewGuests, {100, 1min}},
      {Limit::PasswordsTried, {20, 30s}},  {Limit::PasswordsTriedOnAccount, {50, 20s}},
      {Limit::PasswordsHashed, {100, 5s}}, {Limit::CodesTried, {30, 20s}},
      {Limit::MailsSent, {30, 5min}},      {Limit::MailsReceived, {5, 20min}},
      {Limit::Uploads, {30, 5min}},        {Limit::Creations, {100, 30s}},
      {Limit::Reports, {60, 10s}},
  };
  return RATES.at(_limit);
}

}  // namespace

bool RateLimiter::Take(Limit _limit, std::string_view _whose) {
  if (!enabled) return true;
  const std::lock_guard lock(mutex);
  const Allowance::Time now = Now();
  if (now - lastSweep >= SWEEP_PERIOD) {
    lastSweep = now;
    std::erase_if(allowances, [&](const auto& _entry) { return _entry.second.IsFull(now); });
  }

  std::pair key(_limit, std::string(_whose));
  if (allowances.size() >= MAX_ALLOWANCES && !allowances.contains(key)) return false;
  const Rate rate = RateOf(_limit);
  Allowance& allowance =
      allowances.try_emplace(std::move(key), 1 / rate.period.count(), rate.burst, now)
          .first->second;
  if (allowance.IsExhausted(now)) return false;
  allowance.Spend(1, now);
  return true;
}

void RateLimiter::Refund(Limit _limit, std::string_view _whose) {
  const std::lock_guard lock(mutex);
  const auto found = allowances.find({_limit, std::string(_whose)});
  if (found != allowances.end()) found->second.Spend(-1, Now());
}

Allowance::Time RateLimiter::Now() const {
  const std::chrono::duration<double> seconds(clock.Monotonic());
  return Allowance::Time(std::chrono::duration_cast<Allowance::Time::duration>(seconds));
}

}  // namespace piecemeal::server
