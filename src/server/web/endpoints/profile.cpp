/*
 * Lets a signed-in caller edit their own account and their list of friends. The account edits hand
 * a small change to ChangeAccount, which identifies the caller, then loads, changes and stores the
 * account in one write transaction. The friend edits identify the caller in the same way but work
 * on friendships directly. A refusal thrown on the way skips the success reply.
 */
#include "server/store/text.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

constexpr int MAX_USERNAME_LENGTH = 20;

/// Stores what `_change(User&, Tables&)` makes of the caller's account.
Reply ChangeAccount(const Call& _call, auto _change) {
  const int userID = _call.Identify().user.id;
  _call.store.Write([&](Tables& _db) {
    // Loaded again inside the write, because the copy that Identify returned may be out of date by
    // now, and storing it could undo a change made in between.
    User user = _db.users.Get(userID);
    _change(user, _db);
    _db.users.Update(user);
  });
  return Reply::Success();
}

}  // namespace

Reply ChangeUsername(const Call& _call) {
  const std::string name = _call.Line("username", MAX_USERNAME_LENGTH);
  if (IsBlank(name)) throw Invalid("username");
  return ChangeAccount(_call, [&](User& _user, Tables& _db) {
    const std::optional<User> bearer = _db.users.FindByName(name);
    // Callers may send the name they already have: a name found on account 7 is accepted from user
    // 7 and refused to user 9.
    Require(!bearer || bearer->id == _user.id, "username_taken");
    _user.name = name;
    _user.customName = true;
  });
}

Reply TermsAccepted(const Call& _call) {
  return ChangeAccount(_call, [](User& _user, Tables&) { _user.termsAccepted = true; });
}

Reply TutorialCompleted(const Call& _call) {
  return ChangeAccount(_call, [](User& _user, Tables&) { _user.tutorialCompleted = true; });
}

Reply SetShowStats(const Call& _call) {
  const bool show = _call.Flag("show_stats");
  return ChangeAccount(_call, [&](User& _user, Tables&) { _user.showStats = show; });
}

Reply AddFriend(const Call& _call) {
  const int userID = _call.Identify().user.id;
  _call.store.Write([&](Tables& _db) {
    const User other = Found(_db.users.Find(_call.Int("friend_user_id")), "user_not_found");
    Require(_db.users.AddFriend(userID, other.id), "cannot_add_friend");
  });
  return Reply::Success();
}

Reply RemoveFriend(const Call& _call) {
  const int userID = _call.Identify().user.id;
  _call.store.Write([&](Tables& _db) {
    Require(_db.users.RemoveFriend(userID, _call.Int("target_user_id")), "user_not_a_friend");
  });
  return Reply::Success();
}

}  // namespace piecemeal::server
