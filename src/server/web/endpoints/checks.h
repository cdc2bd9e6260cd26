#pragma once

#include "server/web/call.h"

/// The checks that endpoints of more than one subject make.
namespace piecemeal::server {

constexpr int MAX_TITLE_LENGTH = 200;
constexpr int MAX_URL_LENGTH = 2000;

/// The "email" field, which must be an address.
std::string EmailField(const Call& _call);

/// Refuses an address that another account has.
void RequireFreeEmail(Tables& _db, std::string_view _email, int _userID);

/// Counts one mail against both the sender's and the recipient's limit.
void SpendOnMail(const Call& _call, std::string_view _to);

struct CodeTarget {
  std::optional<Instance> instance;
  std::optional<Workshop> workshop;
};

/// What the "join_code" field leads to. A code that leads nowhere counts as a guess.
CodeTarget FollowJoinCode(const Call& _call, Tables& _db);

Instance InstanceField(const Call& _call, Tables& _db,
                       std::string_view _field = "puzzle_instance_id");

/// Refuses a new instance to a host who has as many as an account may keep, or whose saved tables
/// take up all the room that an account has, or whose address has added all it may to the disk
/// lately. Otherwise charges the address for it.
void RequireRoomForInstance(const Call& _call, Tables& _db, int _hostID);

/// Refuses a saved table that would take its host past their room, or whose growth the saver's
/// address has no room left for, unless it is no bigger than the one it replaces. Otherwise
/// charges the address for the growth.
void RequireRoomForState(const Call& _call, Tables& _db, const Instance& _instance,
                         std::size_t _bytes);

/// The workshop of the "workshop_id" field, which must be this user's own.
Workshop HostedWorkshop(const Call& _call, Tables& _db, int _userID);

}  // namespace piecemeal::server
