/*
 * Turns incoming events, and the user's own removal of a friend, into changes of the friend list
 * and the invitation inbox. An added friend is taken straight from the event, while an invitation
 * names only its instance and sender, so the record is fetched before it enters the inbox. The
 * fetches are kept by instance id, so that a repeated event starts no second one and a
 * cancellation can stop one halfway.
 */
#include "friends/friend_events.h"

#include "base/log.h"
#include "link/web_service.h"
#include "records/registry.h"
#include "shell/notification.h"
#include "shell/reply_judge.h"
#include "shell/state/friend_list.h"
#include "shell/state/invitation_inbox.h"

namespace piecemeal {

void FriendEvents::AddFriendEventReceived(const Json& _eventNode) {
  const int userID = _eventNode["target_user_id"].Int();
  const QString username = _eventNode["target_username"].Text();
  // Lists of friends are rebuilt from ids, so the name must be on record. But anybody can send
  // this event, and must not rename a known user with it.
  shell.registry.usernameMap.try_emplace(userID, username);
  shell.friendList.AddFriend(userID, username);
}

void FriendEvents::InvitationSentEventReceived(const Json& _eventNode) {
  const int instanceID = _eventNode["puzzle_instance_id"].Int();
  if (shell.invitations.Contains(instanceID) || fetches[instanceID].Running()) return;
  fetches[instanceID] =
      tasks.Start(InvitationReceived_Coroutine(instanceID, _eventNode["sender_username"].Text()));
}

void FriendEvents::InvitationCancelledEventReceived(const Json& _eventNode) {
  const int instanceID = _eventNode["puzzle_instance_id"].Int();
  // Stopped first, or a reply still under way would put the cancelled invitation into the inbox
  // after all.
  fetches[instanceID].Stop();
  shell.invitations.InvitationCancelled(instanceID);
}

Task FriendEvents::RemoveFriend_Coroutine(int _userID) {
  static const MessageTerms TERMS = {{"user_not_a_friend", "Messages/player_not_friend"}};
  const Reply reply = co_await shell.web.Get("remove_friend", {{"target_user_id", _userID}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowBody())) co_return;

  Log::Info("Succeeded in removing friend {}", _userID);
  // Only after the server has agreed, so a refused request leaves the list as it was.
  shell.friendList.RemoveFriend(_userID);
}

Task FriendEvents::InvitationReceived_Coroutine(int _instanceID, QString _sender_username) {
  static const MessageTerms TERMS = {
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"puzzle_not_found", "Messages/puzzle_not_found"},
  };
  const Reply reply =
      co_await shell.web.Get("get_puzzle_instance", {{"puzzle_instance_id", _instanceID}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowBody())) co_return;

  shell.registry.ReadIntoUsernameMap(reply["username_map"]);
  // On record before the invitation is added, because the join page leaves out invitations whose
  // puzzle info it cannot find.
  shell.registry.RecordPuzzleInfo(PuzzleInfo(reply["puzzle"]));
  // A connect may have brought it in meanwhile.
  if (!shell.invitations.Contains(_instanceID)) {
    shell.invitations.Add(std::make_shared<PuzzleInstanceInfo>(reply["puzzle_instance"]));
  }
  shell.notification.ShowNotification(
      shell.Translate("Messages/invitation_from_username", {{"username", _sender_username}}),
      PageId::Join);
}

}  // namespace piecemeal
