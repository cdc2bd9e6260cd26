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

/// The workshop of the "workshop_id" field, which must be this user's own.
Workshop HostedWorkshop(const Call& _call, Tables& _db, int _userID);

}  // namespace piecemeal::server
