#include "server/web/rate_limiter.h"

#include <algorithm>

#include <fmt/format.h>

namespace piecemeal::server {
namespace {

using namespace std::chrono_literals;

constexpr auto SWEEP_PERIOD = 1min;

/// `burst` at once, and then one more every `period`.
struct Rate {
  double burst;
  std::chrono::duration<double> period;
};

// What is counted by address leaves room for a school class behind one router. A pair of account
// and guesser forgets its wrong passwords slowly, since that decides whether a spent account holds
// the guesser back.
Rate RateOf(Limit _limit, std::int64_t _bytesADay) {
  if (_limit == Limit::BytesStored) {
    const auto bytes = static_cast<double>(std::max<std::int64_t>(_bytesADay, 1));
    return {.burst = bytes, .period = std::chrono::duration<double>(24h) / bytes};
  }
  static const std::map<Limit, Rate> RATES = {
      {Limit::Requests, {3000, 10ms}},
      {Limit::NewGuests, {100, 1min}},
      {Limit::PasswordsTried, {20, 30s}},
      {Limit::PasswordsTriedOnAccount, {50, 20s}},
      {Limit::PasswordsTriedOnAccountBy, {20, 6min}},
      {Limit::PasswordsHashed, {100, 5s}},
      {Limit::CodesTried, {30, 20s}},
      {Limit::MailsSent, {30, 5min}},
      {Limit::MailsReceived, {5, 20min}},
      {Limit::Uploads, {30, 5min}},
      {Limit::Creations, {100, 30s}},
      {Limit::Reports, {60, 10s}},
      {Limit::DevicesRecognised, {1, 24h * 30}},
  };
  return RATES.at(_limit);
}

std::string PairOf(std::string_view _account, std::string_view _guesser) {
  return fmt::format("{} {}", _account, _guesser);
}

}  // namespace

bool RateLimiter::Take(Limit _limit, std::string_view _whose) {
  return TakeAmount(_limit, _whose, 1);
}

bool RateLimiter::TakeBytes(std::string_view _whose, std::int64_t _bytes) {
  return TakeAmount(Limit::BytesStored, _whose, static_cast<double>(_bytes));
}

bool RateLimiter::TakeAmount(Limit _limit, std::string_view _whose, double _amount) {
  if (!enabled) return true;
  const std::lock_guard lock(mutex);
  const Allowance::Time now = Now();
  Sweep(now);
  Allowance& allowance = Find(_limit, _whose, now);
  if (allowance.IsExhausted(now)) return false;
  allowance.Spend(_amount, now);
  return true;
}

void RateLimiter::Refund(Limit _limit, std::string_view _whose) {
  const std::lock_guard lock(mutex);
  if (Allowance* allowance = FindIfKnown(_limit, _whose)) allowance->Spend(-1, Now());
}

bool RateLimiter::TakeGuess(std::string_view _account, std::string_view _guesser) {
  if (!enabled) return true;
  const std::lock_guard lock(mutex);
  const Allowance::Time now = Now();
  Sweep(now);
  Allowance& pair = Find(Limit::PasswordsTriedOnAccountBy, PairOf(_account, _guesser), now);
  Allowance& account = Find(Limit::PasswordsTriedOnAccount, _account, now);
  if (pair.IsExhausted(now) || (account.IsExhausted(now) && !pair.IsFull(now))) return false;
  // A guess from somebody new still counts, and keeps the account spent for longer.
  pair.Spend(1, now);
  account.Spend(1, now);
  return true;
}

void RateLimiter::RefundGuess(std::string_view _account, std::string_view _guesser) {
  const std::lock_guard lock(mutex);
  const Allowance::Time now = Now();
  for (Allowance* allowance :
       {FindIfKnown(Limit::PasswordsTriedOnAccountBy, PairOf(_account, _guesser)),
        FindIfKnown(Limit::PasswordsTriedOnAccount, _account)}) {
    if (allowance != nullptr) allowance->Spend(-1, now);
  }
}

// Held as an allowance that is spent at once and only comes back when the device has not been
// seen for the whole period.
void RateLimiter::Recognise(std::string_view _account, std::string_view _device) {
  if (!enabled) return;
  const std::lock_guard lock(mutex);
  const Allowance::Time now = Now();
  Allowance& recognition = Find(Limit::DevicesRecognised, PairOf(_account, _device), now);
  const Rate rate = RateOf(Limit::DevicesRecognised, bytesADay);
  recognition = Allowance(1 / rate.period.count(), rate.burst, now);
  recognition.Spend(rate.burst, now);
}

bool RateLimiter::Recognises(std::string_view _account, std::string_view _device) {
  const std::lock_guard lock(mutex);
  const Allowance* recognition = FindIfKnown(Limit::DevicesRecognised, PairOf(_account, _device));
  return recognition != nullptr && !recognition->IsFull(Now());
}

Allowance::Time RateLimiter::Now() const {
  const std::chrono::duration<double> seconds(clock.Monotonic());
  return Allowance::Time(std::chrono::duration_cast<Allowance::Time::duration>(seconds));
}

void RateLimiter::Sweep(Allowance::Time _now) {
  if (_now - lastSweep < SWEEP_PERIOD) return;
  lastSweep = _now;
  for (auto entry = allowances.begin(); entry != allowances.end();) {
    if (entry->second.allowance.IsFull(_now)) {
      AgesOf(entry->first.first).erase(entry->second.age);
      entry = allowances.erase(entry);
    } else {
      ++entry;
    }
  }
}

Allowance& RateLimiter::Find(Limit _limit, std::string_view _whose, Allowance::Time _now) {
  std::list<Entries::iterator>& limitAges = AgesOf(_limit);
  auto found = allowances.find({_limit, std::string(_whose)});
  if (found != allowances.end()) {
    limitAges.splice(limitAges.end(), limitAges, found->second.age);
    return found->second.allowance;
  }
  if (allowances.size() >= capacity) ForgetOne();
  const Rate rate = RateOf(_limit, bytesADay);
  found = allowances
              .try_emplace({_limit, std::string(_whose)},
                           Entry{.allowance = Allowance(1 / rate.period.count(), rate.burst, _now),
                                 .age = {}})
              .first;
  found->second.age = limitAges.insert(limitAges.end(), found);
  return found->second.allowance;
}

Allowance* RateLimiter::FindIfKnown(Limit _limit, std::string_view _whose) {
  const auto found = allowances.find({_limit, std::string(_whose)});
  if (found == allowances.end()) return nullptr;
  std::list<Entries::iterator>& limitAges = AgesOf(_limit);
  limitAges.splice(limitAges.end(), limitAges, found->second.age);
  return &found->second.allowance;
}

// A flood of new addresses makes its own limit the most common one, so it pushes out its own kind
// first, and the debts of password guessers are the last to go.
void RateLimiter::ForgetOne() {
  auto& crowded = *std::ranges::max_element(ages, {}, &std::list<Entries::iterator>::size);
  if (crowded.empty()) return;
  allowances.erase(crowded.front());
  crowded.pop_front();
}

}  // namespace piecemeal::server
