#pragma once

#include <array>
#include <cstdint>
#include <list>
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
  PasswordsTriedOnAccountBy,
  PasswordsHashed,
  CodesTried,
  MailsSent,
  MailsReceived,
  Uploads,
  Creations,
  Reports,
  DevicesRecognised,
  BytesStored,
};

/// Keeps a refilling allowance for each limit and each address or account, for as many of them as
/// it has room for. For any thread.
class RateLimiter {
 public:
  /// Once `_capacity` are known, the one of the most common limit that has gone longest unseen is
  /// forgotten for each new one.
  /// `_bytesADay` is what `TakeBytes` allows each address.
  RateLimiter(const Clock& _clock, bool _enabled, std::size_t _capacity, std::int64_t _bytesADay)
      : clock(_clock), enabled(_enabled), capacity(_capacity), bytesADay(_bytesADay) {}

  /// Spends one from the allowance; false when there is nothing left.
  [[nodiscard]] bool Take(Limit _limit, std::string_view _whose);

  /// Spends `_bytes` from what `_whose` may add to the disk; false when that is spent already.
  /// The last one to fit may take it past the end, which its next day then pays back.
  [[nodiscard]] bool TakeBytes(std::string_view _whose, std::int64_t _bytes);

  /// For a guess that turned out right. Guesses are paid for in advance, or many could be made at
  /// once before the first is counted.
  void Refund(Limit _limit, std::string_view _whose);

  /// A password tried on `_account` by `_guesser`: an address, or a device that the account knows
  /// at an address.
  /// It is paid for by the pair and by the account, but a spent account holds back only those who
  /// have got its password wrong lately, so that nobody can keep its owner out by guessing.
  [[nodiscard]] bool TakeGuess(std::string_view _account, std::string_view _guesser);
  void RefundGuess(std::string_view _account, std::string_view _guesser);

  /// Remembers for a while that `_device` proved the account's password.
  void Recognise(std::string_view _account, std::string_view _device);
  [[nodiscard]] bool Recognises(std::string_view _account, std::string_view _device);

 private:
  using Key = std::pair<Limit, std::string>;
  struct Entry;
  using Entries = std::map<Key, Entry>;
  struct Entry {
    Allowance allowance;
    std::list<Entries::iterator>::iterator age;
  };
  static constexpr std::size_t LIMIT_COUNT = static_cast<std::size_t>(Limit::BytesStored) + 1;

  Allowance::Time Now() const;
  [[nodiscard]] bool TakeAmount(Limit _limit, std::string_view _whose, double _amount);
  void Sweep(Allowance::Time _now);
  /// Creates it when it is new; either way it becomes the latest seen of its limit.
  Allowance& Find(Limit _limit, std::string_view _whose, Allowance::Time _now);
  Allowance* FindIfKnown(Limit _limit, std::string_view _whose);
  void ForgetOne();
  std::list<Entries::iterator>& AgesOf(Limit _limit) {
    return ages.at(static_cast<std::size_t>(_limit));
  }

  const Clock& clock;
  bool enabled;
  std::size_t capacity;
  std::int64_t bytesADay;
  std::mutex mutex;
  Entries allowances;
  /// For each limit, its entries from the longest unseen to the latest seen.
  std::array<std::list<Entries::iterator>, LIMIT_COUNT> ages;
  Allowance::Time lastSweep;
};

}  // namespace piecemeal::server
