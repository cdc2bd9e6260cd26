/*
 * Shows the players, the invited users and the friends who can still be invited to the open
 * puzzle, and carries out the host's invitations and cancellations. The rows are derived from the
 * instance record: a change goes into its invited list first, and Initialize then rebuilds both
 * lists. Local actions wait for the server's reply before they touch the record and then notify
 * the other players, whose pages make the same change when the event arrives. Since another puzzle
 * may be opened during such a wait, the coroutines that edit the record hold on to the instance
 * they started with.
 */
#include "friends/friends_page.h"

#include <algorithm>

#include "base/log.h"
#include "link/invitation_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "play/roster/player_removal.h"
#include "records/registry.h"
#include "shell/email_rule.h"
#include "shell/navigator.h"
#include "shell/notification.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/friend_list.h"

namespace piecemeal {
namespace {

using Type = UserEntry::Type;

bool Contains(const std::vector<int>& _userIDs, int _userID) {
  return std::ranges::find(_userIDs, _userID) != _userIDs.end();
}

}  // namespace

// Players' rows offer only removal and friends' rows only an invitation, so one button signal of
// each list is connected. Friends added or removed while the page exists change single rows,
// without a full rebuild.
FriendsPage::FriendsPage(Shell& _shell, PlayerRemoval& _removal)
    : Page(_shell, PageId::Friends, QUrl("qrc:/Piecemeal/Friends/FriendsView.qml")),
      removal(_removal),
      playingContent(_shell.platform.localization),
      friendsContent(_shell.platform.localization),
      requests(_shell.scheduler) {
  connect(&playingContent, &FriendNameList::removeClicked, this, &FriendsPage::OnClick_Remove);
  connect(&friendsContent, &FriendNameList::inviteClicked, this,
          [this](int _userID) { requests.Start(InviteFriend_Coroutine(_userID)); });
  connect(&shell.friendList, &FriendList::friendAdded, this, &FriendsPage::FriendAdded);
  connect(&shell.friendList, &FriendList::friendRemoved, this,
          [this](int _userID) { friendsContent.RemoveEntryFromList(Type::Friend, _userID); });
}

// The rows: who plays, who is invited, and which friends the host may still invite.

void FriendsPage::Initialize() {
  // Without an open puzzle the old rows and code stay as they are.
  if (!shell.current.puzzleInstance) return;
  joinCodeText = shell.current.puzzleInstance->join_code.toLower();
  InitPlayersList();
  InitFriendsList();
  emit changed();
}

void FriendsPage::InitPlayersList() {
  const PuzzleInstanceInfo& instance = *shell.current.puzzleInstance;
  const auto add = [&](Type _type, int _userID) {
    // The remove button is the host's alone, and is not offered on the host's own row.
    playingContent.AddEntry({.type = _type,
                             .userID = _userID,
                             .username = shell.registry.GetUsername(_userID),
                             .host = _userID == instance.host,
                             .allowRemove = UserIsHost() && _userID != shell.account.userID});
  };
  playingContent.rows.Clear();
  for (const int userID : instance.players) add(Type::Playing, userID);
  for (const int userID : instance.invited) {
    // Someone who has just come in may still be listed as invited.
    if (!Contains(instance.players, userID)) add(Type::Invited, userID);
  }
}

void FriendsPage::InitFriendsList() {
  friendsContent.rows.Clear();
  // For anyone but the host FriendAdded adds nothing, so the list stays empty.
  for (const int userID : shell.friendList.friends) {
    FriendAdded(userID, shell.registry.GetUsername(userID));
  }
}

void FriendsPage::FriendAdded(int _userID, const QString& _username) {
  const InstanceRef& instance = shell.current.puzzleInstance;
  // UserIsHost comes first because it is false when no puzzle is open, which keeps the instance
  // from being dereferenced while null.
  if (!UserIsHost() || Contains(instance->players, _userID) ||
      Contains(instance->invited, _userID)) {
    return;
  }
  friendsContent.AddEntry({.userID = _userID, .username = _username, .allowInvite = true});
}

int FriendsPage::NumberPlaying() const {
  // Works because the list keeps invited users last: with three playing and two invited, the first
  // invited row has index 3, the number of players.
  return playingContent.rows.IndexOf([](const FriendName& _row) { return _row.IsInvited(); });
}

bool FriendsPage::UserIsHost() const {
  const InstanceRef& instance = shell.current.puzzleInstance;
  return instance && instance->host == shell.account.userID;
}

void FriendsPage::OnClick_CopyCode() {
  shell.platform.device.CopyToClipboard(joinCodeText);
  shell.notification.ShowNotification(shell.Translate("Messages/code_copied"));
}

void FriendsPage::OnClick_Back() { shell.navigator.NavigateToPage(PageId::Puzzle, true); }

// Inviting: by username, by e-mail address or by a click on a friend.

void FriendsPage::OnClick_InviteByUsername() {
  const QString username = usernameInput.trimmed();
  if (username.isEmpty()) return shell.requestor.ShowTerm("Messages/enter_username");
  requests.Start(InviteByUsername_Coroutine(username));
}

/// The field takes an e-mail address, or else a username.
void FriendsPage::OnClick_InviteByEmail() {
  const QString text = emailInput.trimmed();
  if (text.isEmpty()) return shell.requestor.ShowTerm("Messages/enter_email_username");
  requests.Start(IsValidEmail(text) ? InviteByEmail_Coroutine(text)
                                    : InviteByUsername_Coroutine(text));
  // The coroutine has its own copy of the text, so the field can be emptied at once.
  emailInput.clear();
  emit changed();
}

Task FriendsPage::InviteByUsername_Coroutine(QString _username) {
  static const MessageTerms TERMS = {
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_can_invite", "Messages/only_host_can_invite"},
      {"username_not_found", "Messages/username_not_found"},
      {"already_playing", "Messages/username_already_playing"},
      {"already_invited", "Messages/username_already_invited"},
  };
  // A copy of the pointer, not a reference to the current one: another puzzle may be opened during
  // the wait, and UserInvited has to record the invitation in the instance it was made for.
  const InstanceRef instance = shell.current.puzzleInstance;
  if (!instance) co_return;
  Log::Info("InviteByUsername_Coroutine(): {}", _username);
  const Reply reply = co_await shell.web.Get(
      "invite_by_username", {{"puzzle_instance_id", instance->id}, {"username", _username}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowCode(), {{"username", _username}})) {
    co_return;
  }
  // The invitation is recorded before the friend is added, so that FriendAdded already finds the
  // user among the invited and offers no further invite button.
  UserInvited(instance, reply);
  shell.friendList.AddFriend(reply["invited_user_id"].Int(), reply["invited_username"].Text());
  usernameInput.clear();
  emit changed();
}

// Changes no list, unlike the other two ways to invite: the reply is not read for a user, and the
// notice shows the address that was typed.
Task FriendsPage::InviteByEmail_Coroutine(QString _email) {
  static const MessageTerms TERMS = {
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_can_invite", "Messages/only_host_can_invite"},
  };
  if (!shell.current.puzzleInstance) co_return;
  Log::Info("InviteByEmail_Coroutine(): {}", _email);
  const Reply reply = co_await shell.web.Get(
      "invite_by_email",
      {{"puzzle_instance_id", shell.current.puzzleInstance->id}, {"email", _email}});
  if (!shell.replies.Accept(reply, TERMS)) co_return;

  Log::Info("Succeeded in inviting email {}", _email);
  shell.notification.ShowNotification(
      shell.Translate("Messages/username_invited", {{"username", _email}}));
  emailInput.clear();
  emit changed();
}

Task FriendsPage::InviteFriend_Coroutine(int _userID) {
  static const MessageTerms TERMS = {
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_can_invite", "Messages/only_host_can_invite"},
      {"user_not_found", "Messages/player_not_found"},
      {"already_playing", "Messages/username_already_playing"},
      {"already_invited", "Messages/username_already_invited"},
  };
  const InstanceRef instance = shell.current.puzzleInstance;
  if (!instance) co_return;
  Log::Info("InviteFriend_Coroutine(): {}", _userID);
  const Reply reply = co_await shell.web.Get(
      "invite_by_id", {{"puzzle_instance_id", instance->id}, {"target_user_id", _userID}});
  if (shell.replies.Accept(reply, TERMS, Unlisted::ShowCode(),
                           {{"username", shell.registry.GetUsername(_userID)}})) {
    // The friend's row needs no removal of its own, since the rebuild that follows the recording
    // leaves out friends who are invited.
    UserInvited(instance, reply);
  }
}

void FriendsPage::UserInvited(const InstanceRef& _instance, const Reply& _reply) {
  const int userID = _reply["invited_user_id"].Int();
  const QString username = _reply["invited_username"].Text();
  Log::Info("Succeeded in inviting user {} ({})", username, userID);
  // The record is updated even if its puzzle is no longer the open one. The messages and the
  // notice below are for the open one only.
  AddInvited(*_instance, userID, username);
  if (_instance != shell.current.puzzleInstance) return;

  const Account& me = shell.account;
  // The local user is excluded because the list here is already up to date. The other players get
  // the invited user's name with the event, as they may not have it on record.
  shell.network.SendToGame(_instance->id,
                           TargetInvitationSent(me.userID, _instance->id, userID, username),
                           {.exclude_user_id = me.userID});
  // The invited user is addressed directly and gets the sender's name, which the notification
  // there displays.
  shell.network.SendToUser(userID, InvitationSent(me.userID, me.username, _instance->id));
  shell.notification.ShowNotification(
      shell.Translate("Messages/username_invited", {{"username", username}}));
}

// Removing: a player is handed to the player removal, an invitation is cancelled here.

void FriendsPage::OnClick_Remove(int _userID, const QString& _username) {
  const InstanceRef& instance = shell.current.puzzleInstance;
  if (!instance) return;
  // Someone who joined while still listed as invited is asked about as invited.
  if (Contains(instance->invited, _userID)) {
    // The user id travels through the dialog as its data and comes back in RequestorResponse.
    shell.requestor.Confirm(
        REMOVE_INVITATION, _userID, this,
        shell.Translate("Messages/confirm_cancel_invitation", {{"username", _username}}));
  } else if (Contains(instance->players, _userID)) {
    removal.ConfirmRemovePlayer(
        _userID, shell.Translate("Messages/confirm_remove_from_puzzle", {{"username", _username}}));
  }
}

void FriendsPage::RequestorResponse(int _task, int _data, RequestorButton _result) {
  // Any other button, or the answer to another task, leaves the invitation standing.
  if (_task == REMOVE_INVITATION && _result == RequestorButton::LeftButton) {
    requests.Start(CancelInvitation_Coroutine(_data));
  }
}

Task FriendsPage::CancelInvitation_Coroutine(int _userID) {
  static const MessageTerms TERMS = {
      {"user_not_found", "Messages/player_not_found"},
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_can_cancel_invitations", "Messages/only_host_can_cancel"},
      {"user_not_invited", "Messages/player_not_invited"},
  };
  const InstanceRef instance = shell.current.puzzleInstance;
  if (!instance) co_return;
  const Reply reply = co_await shell.web.Get(
      "cancel_invitation", {{"puzzle_instance_id", instance->id}, {"target_user_id", _userID}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowBody())) co_return;

  Log::Info("Succeeded in cancelling invitation to user {}", _userID);
  // Corrected even when another puzzle has been opened meanwhile, as the record is shared. The
  // rest concerns the open puzzle only.
  std::erase(instance->invited, _userID);
  if (instance != shell.current.puzzleInstance) co_return;
  // Rebuilding also brings a friend whose invitation was cancelled back into the list of those who
  // can be invited.
  Initialize();
  const int me = shell.account.userID;
  shell.network.SendToGame(instance->id, TargetInvitationCancelled(me, instance->id, _userID),
                           {.exclude_user_id = me});
  shell.network.SendToUser(_userID, InvitationCancelled(me, instance->id));
}

// What the others at the table have done.

void FriendsPage::TargetInvitationSentEventReceived(const Json& _eventNode) {
  // Events for a puzzle other than the open one are dropped, as are those that arrive with none
  // open.
  if (const InstanceRef instance = InstanceOfEvent(_eventNode)) {
    AddInvited(*instance, _eventNode["target_user_id"].Int(), _eventNode["target_username"].Text());
  }
}

void FriendsPage::TargetInvitationCancelledEventReceived(const Json& _eventNode) {
  if (const InstanceRef instance = InstanceOfEvent(_eventNode)) {
    // Erasing an id that is not in the list does nothing, so a repeated event changes no data.
    std::erase(instance->invited, _eventNode["target_user_id"].Int());
    Initialize();
  }
}

void FriendsPage::AddInvited(PuzzleInstanceInfo& _instance, int _userID, const QString& _username) {
  // The rows are rebuilt from ids, so the name must be on record.
  shell.registry.usernameMap[_userID] = _username;
  // Keeps the id from being listed twice. A repeat still refreshes the name and rebuilds the rows.
  if (!Contains(_instance.invited, _userID)) _instance.invited.push_back(_userID);
  Initialize();
}

InstanceRef FriendsPage::InstanceOfEvent(const Json& _eventNode) const {
  const InstanceRef& instance = shell.current.puzzleInstance;
  return instance && instance->id == _eventNode["puzzle_instance_id"].Int() ? instance : nullptr;
}

}  // namespace piecemeal
