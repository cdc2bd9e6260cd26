#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "server/game/allowance.h"
#include "server/store/database.h"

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
  explicit RateLimiter(bool _enabled) : enabled(_enabled) {}

  /// Spends one from the allowance; false when there is nothing left.
  [[nodiscard]] bool Take(Limit _limit, std::string_view _whose, UnixTime _now);

  /// For a guess that turned out right. Guesses are paid for in advance, or many could be made at
  /// once before the first is counted.
  void Refund(Limit _limit, std::string_view _whose, UnixTime _now);

 private:
  bool enabled;
  std::mutex mutex;
  std::map<std::pair<Limit, std::string>, Allowance> allowances;
  UnixTime lastSweep = 0;
};

}  // namespace piecemeal::server
