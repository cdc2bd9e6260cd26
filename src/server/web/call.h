#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "server/store/store.h"
#include "server/web/http/messages.h"
#include "server/web/rate_limiter.h"
#include "server/web/reply.h"
#include "server/web/web_settings.h"

namespace piecemeal::server {

class Gallery;
class GameControl;
class Mailer;

/// Thrown to turn a request down. It rolls back the transaction that it passes through, and its
/// code becomes the "message" of the reply.
class Refusal : public std::exception {
 public:
  explicit Refusal(std::string _code, HttpStatus _status = HttpStatus::Forbidden)
      : code(std::move(_code)), status(_status) {}

  const char* what() const noexcept override { return code.c_str(); }

  /// Only for the endpoints that refuse with an HTTP error.
  HttpStatus Status() const { return status; }

 private:
  std::string code;
  HttpStatus status;
};

/// Refuses the request with `_code` unless the condition holds.
inline void Require(bool _condition, const char* _code) {
  if (!_condition) throw Refusal(_code);
}

/// The record that a look-up found; refuses the request with `_code` if it found none.
template <typename Record>
Record Found(std::optional<Record> _record, const char* _code) {
  if (!_record) throw Refusal(_code);
  return *std::move(_record);
}

/// Who is asking.
struct Identity {
  User user;  ///< As it was when the request came in.
  std::string deviceKey;
  std::string loginKey;  ///< Empty for a guest who came by the bare client id.
};

/// One request to an endpoint, with everything that answering it can take.
struct Call {
  /// The field as it came, which may be any bytes; empty when absent.
  std::string_view Bytes(std::string_view _field) const;

  // These refuse the request, with "invalid_" and the field's name, for anything else.
  /// Well-formed text of at most `_maxUnits` 16-bit units; empty when absent.
  std::string Text(std::string_view _field, int _maxUnits) const;
  /// The same, without line breaks or other control characters.
  std::string Line(std::string_view _field, int _maxUnits) const;
  int Int(std::string_view _field) const;
  UnixTime Time(std::string_view _field) const;
  double Decimal(std::string_view _field) const;
  bool Flag(std::string_view _field) const { return Int(_field) != 0; }

  /// Counts the request against a limit of its origin, or of `_whose`; refuses it when that is
  /// spent.
  void Spend(Limit _limit) const { Spend(_limit, request.origin); }
  void Spend(Limit _limit, std::string_view _whose) const;

  /// Makes the guest of a device that has none. Refuses a request without a usable client id.
  Identity Identify() const;
  /// The same for a request that is only to read: a device without a guest gets none, and the
  /// request is refused with "try_again".
  Identity Recognise() const;

  /// The address at which the caller reaches this server, ending in a slash.
  std::string BaseUrl() const;

  const WebRequest& request;
  UnixTime now;
  const WebSettings& settings;
  Store& store;
  Gallery& gallery;
  Mailer& mailer;
  GameControl& game;
  RateLimiter& limiter;
};

/// The refusal of a field's value.
Refusal Invalid(std::string_view _field);

}  // namespace piecemeal::server
