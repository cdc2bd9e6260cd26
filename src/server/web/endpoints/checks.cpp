/*
 * Holds checks that endpoints share: they read a field, look up its record or test a limit, and
 * throw a Refusal when the request may not go on. Several also charge the rate limiter, so calling
 * one twice charges twice.
 */
#include "server/web/endpoints/checks.h"

#include "server/store/text.h"

namespace piecemeal::server {

std::string EmailField(const Call& _call) {
  const std::string_view email = _call.Bytes("email");
  if (!IsEmailAddress(email)) throw Invalid("email");
  return std::string(email);
}

void RequireFreeEmail(Tables& _db, std::string_view _email, int _userID) {
  const std::optional<User> owner = _db.users.FindByEmail(_email);
  // Users may keep their own address, so saving it unchanged is not a conflict.
  Require(!owner || owner->id == _userID, "email_taken");
}

void SpendOnMail(const Call& _call, std::string_view _to) {
  _call.Spend(Limit::MailsSent);
  // The case is folded so that "Ann@" and "ann@" at one host draw on the same budget.
  _call.Spend(Limit::MailsReceived, FoldCase(_to));
}

// The attempt is charged before the look-up and given back on a hit, so only wrong codes use up
// the budget. Both targets may come back empty, which is left to the caller to handle.
CodeTarget FollowJoinCode(const Call& _call, Tables& _db) {
  _call.Spend(Limit::CodesTried);
  const std::string_view code = _call.Bytes("join_code");
  CodeTarget target{.instance = _db.instances.FindByCode(code),
                    .workshop = _db.workshops.FindByCode(code)};
  if (target.instance || target.workshop) {
    _call.limiter.Refund(Limit::CodesTried, _call.request.origin);
  }
  return target;
}

Instance InstanceField(const Call& _call, Tables& _db, std::string_view _field) {
  return Found(_db.instances.Find(_call.Int(_field)), "instance_not_found");
}

namespace {

/// What a new instance is charged to its starter's address: its record, its seats and a share of
/// the tables that are stored beside it, rounded up.
constexpr std::int64_t INSTANCE_BYTES = std::int64_t{16} << 10U;

void SpendOnDisk(const Call& _call, std::int64_t _bytes) {
  Require(_call.limiter.TakeBytes(_call.request.origin, _bytes), "storage_full");
}

}  // namespace

void RequireRoomForInstance(const Call& _call, Tables& _db, int _hostID) {
  const StorageLimits& limits = _call.settings.storage;
  Require(_db.instances.CountHostedBy(_hostID) < limits.instances, "too_many_instances");
  Require(_db.instances.StateBytesOfHost(_hostID) < limits.savedBytes, "storage_full");
  // Charged last, so a host who is over a limit loses none of the byte budget.
  SpendOnDisk(_call, INSTANCE_BYTES);
}

void RequireRoomForState(const Call& _call, Tables& _db, const Instance& _instance,
                         std::size_t _bytes) {
  const auto bytes = static_cast<std::int64_t>(_bytes);
  const std::int64_t replaced = _db.instances.StateBytes(_instance.id);
  // A state that does not grow is accepted even when the host is already at the limit.
  if (bytes <= replaced) return;
  // The old state makes way for the new one. With 40000 bytes in all, replacing 5000 by 7000 gives
  // 42000 to compare with the limit, and only the 2000 of growth are charged below.
  Require(_db.instances.StateBytesOfHost(_instance.hostID) - replaced + bytes <=
              _call.settings.storage.savedBytes,
          "storage_full");
  SpendOnDisk(_call, bytes - replaced);
}

Workshop HostedWorkshop(const Call& _call, Tables& _db, int _userID) {
  Workshop workshop = Found(_db.workshops.Find(_call.Int("workshop_id")), "workshop_not_found");
  Require(workshop.hostID == _userID, "only_host_can_modify_workshop");
  return workshop;
}

}  // namespace piecemeal::server
