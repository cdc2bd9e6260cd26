/*
 * Turns the raw fields of a request into checked values and finds out who is asking, throwing a
 * Refusal when something does not fit. Numbers go through ParseField; text goes from Bytes through
 * Text to Line, each adding a check. Identify and Recognise share one look-up, but only Identify
 * may write to the store.
 */
#include "server/web/call.h"

#include <charconv>
#include <cmath>

#include "server/store/secrets.h"
#include "server/store/text.h"

namespace piecemeal::server {
namespace {

constexpr int MAX_CLIENT_ID_LENGTH = 200;
constexpr std::size_t MAX_HOST_LENGTH = 260;

// The whole field must be the number: "12" passes, while "", " 12", "+12" and "12x" are refused.
// So is a value that does not fit the type, such as "3000000000" for a 32-bit int.
template <typename Number>
Number ParseField(const Call& _call, std::string_view _field) {
  const std::string_view text = _call.Bytes(_field);
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc() || end != text.end()) throw Invalid(_field);
  return number;
}

}  // namespace

Refusal Invalid(std::string_view _field) {
  return Refusal("invalid_" + std::string(_field), HttpStatus::BadRequest);
}

std::string_view Call::Bytes(std::string_view _field) const {
  const auto found = request.fields.find(_field);
  // Never a null pointer, which C libraries do not take even for no bytes.
  return found == request.fields.end() ? std::string_view("") : found->second;
}

std::string Call::Text(std::string_view _field, int _maxUnits) const {
  const std::string_view text = Bytes(_field);
  const std::optional<int> length = LengthInUnits(text);
  if (!length || *length > _maxUnits) throw Invalid(_field);
  return std::string(text);
}

std::string Call::Line(std::string_view _field, int _maxUnits) const {
  std::string text = Text(_field, _maxUnits);
  if (HasControlCharacters(text)) throw Invalid(_field);
  return text;
}

int Call::Int(std::string_view _field) const { return ParseField<int>(*this, _field); }

UnixTime Call::Time(std::string_view _field) const { return ParseField<UnixTime>(*this, _field); }

double Call::Decimal(std::string_view _field) const {
  const auto number = ParseField<double>(*this, _field);
  // from_chars also accepts "inf" and "nan" for a double, so these have to be turned away here.
  if (!std::isfinite(number)) throw Invalid(_field);
  return number;
}

void Call::Spend(Limit _limit, std::string_view _whose) const {
  if (!limiter.Take(_limit, _whose)) {
    throw Refusal("too_many_attempts", HttpStatus::TooManyRequests);
  }
}

namespace {

/// Who a request says it is.
struct Claim {
  std::string deviceKey;
  std::string loginKey;
};

// The login is tried before the device, so somebody logged in on a device that also has a guest
// acts as the account. An empty loginKey in the result tells that the guest was found instead.
std::optional<Identity> Recognised(Tables& _db, const Claim& _claim) {
  if (const auto id = _db.logins.UserOfLogin(_claim.loginKey)) {
    return Identity{
        .user = _db.users.Get(*id), .deviceKey = _claim.deviceKey, .loginKey = _claim.loginKey};
  }
  if (const auto id = _db.logins.GuestOfDevice(_claim.deviceKey)) {
    return Identity{.user = _db.users.Get(*id), .deviceKey = _claim.deviceKey, .loginKey = {}};
  }
  return std::nullopt;
}

Claim ClaimOf(const Call& _call) {
  const std::string clientID = _call.Line("unique_id", MAX_CLIENT_ID_LENGTH);
  // Line gives empty text for an absent field. Without this check, devices that send no id would
  // all share one guest.
  if (clientID.empty()) throw Invalid("unique_id");
  return {.deviceKey = Fingerprint(clientID), .loginKey = Fingerprint(_call.Bytes("account_id"))};
}

}  // namespace

Identity Call::Identify() const {
  const Claim claim = ClaimOf(*this);
  // Known callers are served by this read alone, with no write transaction and no charge against
  // the limit on new guests.
  if (auto caller = store.Read([&](Tables& _db) { return Recognised(_db, claim); })) {
    return *std::move(caller);
  }

  // Charged before the write, so a refusal leaves the store untouched.
  Spend(Limit::NewGuests);
  return store.Write([&](Tables& _db) {
    // Another request of the same device may have got here first.
    if (auto caller = Recognised(_db, claim)) return *std::move(caller);
    const User guest = _db.users.CreateGuest(settings.newAccountsMayHost, now);
    _db.logins.SetGuestOfDevice(claim.deviceKey, guest.id);
    return Identity{.user = guest, .deviceKey = claim.deviceKey, .loginKey = {}};
  });
}

Identity Call::Recognise() const {
  const Claim claim = ClaimOf(*this);
  return Found(store.Read([&](Tables& _db) { return Recognised(_db, claim); }), "try_again");
}

std::string Call::BaseUrl() const {
  if (!settings.publicUrl.empty()) return settings.publicUrl;
  std::string url = (settings.tls ? "https://" : "http://") + request.host + "/";
  if (request.host.size() > MAX_HOST_LENGTH || !LengthInUnits(url) || !HostOfWebAddress(url)) {
    throw Invalid("host");
  }
  return url;
}

}  // namespace piecemeal::server
