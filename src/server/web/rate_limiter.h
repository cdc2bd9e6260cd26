#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "server/game/allowance.h"

namespace piecemeal::server {

/// The things that can be done too often. The numbers are in rate_limiter.cpp.
enum class Limit : std::uint8_t {
  Requests,
  NewGuests,
  PasswordsTried,
  PasswordsTriedOnAccount,
  PasswordsHashed,
  CodesTried,
  MailsSent,
  MailsReceived,
  Uploads,
  Creations,
  Reports,
};

/// Keeps a refilling allowance for each limit and each address or account. For any thread.
class RateLimiter {
 public:
  RateLimiter(const Clock& _clock, bool _enabled) : clock(_clock), enabled(_enabled) {}

  /// Spends one from the allowance; false when there is nothing left.
  [[nodiscard]] bool Take(Limit _limit, std::string_view _whose);

  /// For a guess that turned out right. Guesses are paid for in advance, or many could be made at
  /// once before the first is counted.
  void Refund(Limit _limit, std::string_view _whose);

 private:
  Allowance::Time Now() const;

  const Clock& clock;
  bool enabled;
  std::mutex mutex;
  std::map<std::pair<Limit, std::string>, Allowance> allowances;
  Allowance::Time lastSweep;
};

}  // namespace piecemeal::server
