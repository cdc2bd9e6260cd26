/*
 * Lists the invitations from the inbox in portions, newest first, and lets the user accept one,
 * decline it or join by code. Populate starts the list over whenever an invitation is added, while
 * a removal takes out one row. Joining is left to the entry flows; declining asks for
 * confirmation, sends the request and only then updates the inbox.
 */
#include "friends/join_page.h"

#include <algorithm>

#include "base/log.h"
#include "link/invitation_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "play/session/entry_flows.h"
#include "records/registry.h"
#include "shell/join_code_rules.h"
#include "shell/navigator.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/state/invitation_inbox.h"

namespace piecemeal {

JoinPage::JoinPage(Shell& _shell, EntryFlows& _entry)
    : Page(_shell, PageId::Join, QUrl("qrc:/Piecemeal/Friends/JoinView.qml")),
      entry(_entry),
      requests(_shell.scheduler) {
  connect(&shell.invitations, &InvitationInbox::invitationAdded, this, &JoinPage::Populate);
  connect(&shell.invitations, &InvitationInbox::invitationRemoved, this,
          &JoinPage::RemoveInvitation);
}

void JoinPage::Populate() {
  invitationsContent.Clear();
  ShowMore(INITIAL_LIST_SIZE);
}

void JoinPage::ShowMore(int _count) {
  std::vector<InstanceRef>& inbox = shell.invitations.puzzle_invitation_list;
  // Sorts the inbox itself, by the later of creation and last play. The id breaks ties, so the
  // order is the same from call to call and the rows already shown keep their positions.
  std::ranges::sort(inbox, std::greater(), [](const InstanceRef& _instance) {
    return std::pair(std::max(_instance->creation_time, _instance->last_played_time),
                     _instance->id);
  });
  const int shown = invitationsContent.Count();
  int position = 0;
  for (const InstanceRef& instance : inbox) {
    // Skipped before counting, so that positions match the number of rows on show.
    if (!shell.registry.GetPuzzleInfo(instance->puzzle_id)) continue;
    ++position;
    // With 10 rows shown and 5 asked for, positions 11 to 15 are appended.
    if (position > shown && position <= shown + _count) AddEntry(*instance);
  }
  // The loop counts to the end instead of stopping early, so in that example a 16th invitation
  // takes the position past 15 and keeps the panel visible.
  showMoreInvitationsPanel = position > shown + _count;
  emit changed();
}

void JoinPage::AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo) {
  const MyPuzzleEntry2& row =
      invitationsContent.Append(shell, _puzzleInstanceInfo, MyPuzzleEntry2::Kind::Invitation);
  connect(&row, &MyPuzzleEntry2::playClicked, this, &JoinPage::OnClick_JoinByInvitation);
  connect(&row, &MyPuzzleEntry2::deleteClicked, this, &JoinPage::OnClick_RemoveInvitation);
}

void JoinPage::RemoveInvitation(int _instanceID) {
  invitationsContent.RemoveFirst(
      [_instanceID](const MyPuzzleEntry2& _row) { return _row.instanceID == _instanceID; });
}

void JoinPage::OnClick_JoinByInvitation(int _instanceID) {
  entry.JoinPuzzleByInvitation(_instanceID);
}

void JoinPage::OnClick_RemoveInvitation(int _instanceID) {
  shell.requestor.Confirm(REMOVE_INVITATION, _instanceID, this,
                          shell.Translate("Messages/confirm_decline_invitation"));
}

void JoinPage::RequestorResponse(int _task, int _data, RequestorButton _result) {
  if (_task == REMOVE_INVITATION && _result == RequestorButton::LeftButton) {
    requests.Start(RemoveInvitation_Coroutine(_data));
  }
}

Task JoinPage::RemoveInvitation_Coroutine(int _instanceID) {
  static const MessageTerms TERMS = {
      {"user_not_found", "Messages/player_not_found"},
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_or_invited_can_cancel_invitations", "Messages/only_host_or_invited_can_cancel"},
      {"user_not_invited", "Messages/player_not_invited"},
  };
  // Declining is cancelling an invitation with oneself as the target.
  const int me = shell.account.userID;
  const Reply reply = co_await shell.web.Get(
      "cancel_invitation", {{"puzzle_instance_id", _instanceID}, {"target_user_id", me}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowBody())) co_return;

  Log::Info("Succeeded in cancelling invitation.");
  shell.invitations.InvitationCancelled(_instanceID);
  // Tells the players of that puzzle, whose friends pages then strike the user from their invited
  // list.
  shell.network.SendToGame(_instanceID, TargetInvitationCancelled(me, _instanceID, me));
}

void JoinPage::OnClick_JoinByCode() {
  // A code that fails the rules yields nothing, and the input stays in the field.
  const std::optional<QString> code = ApplyJoinCodeRules(shell, codeInput);
  if (!code) return;
  entry.JoinPuzzleByCode(*code);
  codeInput.clear();
  emit changed();
}

void JoinPage::OnClick_Back() { shell.navigator.NavigateToPage(PageId::Home, true); }

}  // namespace piecemeal
