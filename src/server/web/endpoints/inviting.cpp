/*
 * Lets the host of an instance bring people in and put them out, and lets invited people decline.
 * Invitations and removals are changes of a person's standing at the instance, checked and stored
 * in a single write so that nothing can change between the check and the step. The game server is
 * told afterwards, with the ids that the write returns. An invitation by mail is different: it
 * changes no standing and just passes on the join code.
 */
#include <fmt/format.h>

#include "server/game/game_control.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"
#include "server/web/mailer.h"

namespace piecemeal::server {
namespace {

// The caller passes the refusal code, so that inviting and removing can each answer with their
// own.
Instance HostedInstance(const Call& _call, Tables& _db, int _userID, const char* _refusal) {
  Instance instance = InstanceField(_call, _db);
  Require(instance.hostID == _userID, _refusal);
  return instance;
}

User TargetField(const Call& _call, Tables& _db) {
  return Found(_db.users.Find(_call.Int("target_user_id")), "user_not_found");
}

/// This is also what lifts the block on a removed player.
Reply Invite(Tables& _db, const Instance& _instance, const User& _guest) {
  // Strangers and blocked people get past the two checks below, and both end up as invited.
  const Standing standing = _db.instances.SeatOf(_instance.id, _guest.id).standing;
  Require(standing != Standing::Player, "already_playing");
  Require(standing != Standing::Invited, "already_invited");
  Require(_db.instances.HasRoom(_instance.id), "puzzle_full");
  _db.instances.SetStanding(_instance.id, _guest.id, Standing::Invited);
  return Reply::Success().Int("invited_user_id", _guest.id).Text("invited_username", _guest.name);
}

}  // namespace

Reply InviteByUsername(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    // The host check comes before the name is looked up, so anybody else gets the same refusal
    // whether or not the name exists.
    const Instance instance = HostedInstance(_call, _db, userID, "only_host_can_invite");
    const User guest = Found(_db.users.FindByName(_call.Bytes("username")), "username_not_found");
    // The friendship goes one way here: the host gets the guest as a friend. The other direction
    // follows in AdmitAsFriend, if the guest joins.
    _db.users.AddFriend(userID, guest.id);
    return Invite(_db, instance, guest);
  });
}

Reply InviteByID(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Instance instance = HostedInstance(_call, _db, userID, "only_host_can_invite");
    return Invite(_db, instance, TargetField(_call, _db));
  });
}

Reply InviteByEmail(const Call& _call) {
  const User host = _call.Identify().user;
  std::string body = _call.store.Read([&](Tables& _db) {
    const Instance instance = HostedInstance(_call, _db, host.id, "only_host_can_invite");
    const Puzzle puzzle = Found(_db.puzzles.Find(instance.puzzleID), "instance_not_found");
    return fmt::format(
        "{} invites you to solve a jigsaw puzzle together: \"{}\", {} pieces.\n\n"
        "Open Piecemeal and enter this code on the home page.\n\n"
        "Join code: {}\n",
        host.name, puzzle.texts.title, instance.grid.Pieces(), instance.joinCode);
  });
  // Only the configured address: the one in the request is whatever its sender likes.
  if (!_call.settings.publicUrl.empty()) body += "Server: " + _call.settings.publicUrl + "\n";

  // The mail is charged only after the host check and the address check have passed, so a refused
  // request does not use up the limits.
  const std::string email = EmailField(_call);
  SpendOnMail(_call, email);
  _call.mailer.Send({.to = email, .subject = "You are invited to a jigsaw puzzle", .body = body},
                    _call.now);
  return Reply::Success();
}

Reply CancelInvitation(const Call& _call) {
  const int userID = _call.Identify().user.id;
  const auto [instanceID, guestID] = _call.store.Write([&](Tables& _db) {
    const Instance instance = InstanceField(_call, _db);
    const int targetID = TargetField(_call, _db).id;
    // Players ask from the friends page and others from their inbox, and each page has its code.
    const bool plays = _db.instances.SeatOf(instance.id, userID).standing == Standing::Player;
    // With host 5 and invited user 8, both 5 and 8 may cancel. User 9 is refused, with the first
    // code if 9 plays in this instance and with the second if not.
    Require(
        userID == instance.hostID || userID == targetID,
        plays ? "only_host_can_cancel_invitations" : "only_host_or_invited_can_cancel_invitations");
    // Without this check, cancelling would turn a player into a stranger, or lift the block on a
    // removed player.
    Require(_db.instances.SeatOf(instance.id, targetID).standing == Standing::Invited,
            "user_not_invited");
    _db.instances.SetStanding(instance.id, targetID, Standing::Stranger);
    return std::pair(instance.id, targetID);
  });
  _call.game.InvitationEnded(instanceID, guestID);
  return Reply::Success();
}

Reply RemovePlayer(const Call& _call) {
  const int userID = _call.Identify().user.id;
  const auto [instanceID, playerID] = _call.store.Write([&](Tables& _db) {
    const Instance instance = HostedInstance(_call, _db, userID, "only_host_can_remove_players");
    const int targetID = TargetField(_call, _db).id;
    // The host's own seat is kept, because inviting and removing both depend on the host.
    Require(targetID != instance.hostID, "cannot_remove_host");
    Require(_db.instances.SeatOf(instance.id, targetID).standing == Standing::Player,
            "user_not_playing");
    // Blocked rather than Stranger: Admit lets a stranger in again by the join code, but refuses a
    // blocked player until the host sends a new invitation.
    _db.instances.SetStanding(instance.id, targetID, Standing::Blocked);
    return std::pair(instance.id, targetID);
  });
  _call.game.PlayerRemoved(instanceID, playerID);
  return Reply::Success();
}

}  // namespace piecemeal::server
