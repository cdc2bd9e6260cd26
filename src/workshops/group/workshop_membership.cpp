#include "workshops/group/workshop_membership.h"

#include "base/log.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "play/play.h"
#include "records/registry.h"
#include "shell/loading_page.h"
#include "shell/navigator.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"

namespace piecemeal {

WorkshopMembership::WorkshopMembership(Shell& _shell, Play& _play)
    : shell(_shell), play(_play), attempt(_play.current.attempt), tasks(_shell.scheduler) {}

void WorkshopMembership::JoinWorkshopByCode(const QString& _code) {
  tasks.Start(JoinWorkshopByCode_Coroutine(_code));
}

Task WorkshopMembership::JoinWorkshopByCode_Coroutine(QString _code) {
  Log::Info("JoinWorkshopByCode(): {}", _code);
  const Reply reply = co_await shell.web.Get("join_workshop_by_code", {{"join_code", _code}});
  if (!shell.replies.Accept(reply, {{"code_not_found", "Messages/no_workshop_with_join_code"}},
                            Unlisted::ShowTerm("Messages/error_joining_workshop_with_code")))
    co_return;

  const WorkshopRef workshop = shell.registry.ReadWorkshop(reply["workshop"]);
  shell.registry.ReadIntoUsernameMap(reply["username_map"]);
  emit admitted(*workshop);
  JoinWorkshop(workshop);
}

void WorkshopMembership::EnterWorkshop(int _workshopID) {
  tasks.Start(EnterWorkshop_Coroutine(_workshopID));
}

Task WorkshopMembership::EnterWorkshop_Coroutine(int _workshopID) {
  Log::Info("EnterWorkshop(): {}", _workshopID);
  const Reply reply = co_await shell.web.Get("enter_workshop", {{"workshop_id", _workshopID}});
  if (!shell.replies.Accept(reply, {{"workshop_not_found", "Messages/workshop_not_found"}},
                            Unlisted::ShowTerm("Messages/error_entering_workshop")))
    co_return;

  JoinWorkshop(shell.registry.ReadWorkshop(reply["workshop"]));
}

void WorkshopMembership::JoinWorkshop(const WorkshopRef& _workshop) {
  // Whatever the user is in makes way: the open puzzle, a seat being taken at a table, the open
  // workshop.
  play.session.ExitPuzzle();
  if (attempt.attemptToJoinPuzzleInstanceID != JoinAttempt::NO_INSTANCE) play.join.GiveUpSeat();
  if (shell.navigator.PageIsInNavigationStack(PageId::Workshop)) ExitWorkshop();

  shell.current.workshop = _workshop;
  tasks.Start(JoinGroup_Coroutine(_workshop));
}

/// Waits behind the loading page for the game server to list the group's members.
Task WorkshopMembership::JoinGroup_Coroutine(WorkshopRef _workshop) {
  Log::Info("Joining workshop '{}' ({}).", _workshop->title, _workshop->id);
  shell.loadingPage.SetLoadingText(shell.Translate("Messages/loading"));
  shell.navigator.NavigateToPage(PageId::Loading);
  const JoinAttempt::Ticket own = ticket.emplace(attempt.Begin());
  shell.current.workshop_member_info_list.clear();
  play.floor.ClearHand();

  // Without a link nothing will come, and the join fails at once.
  if (shell.network.SocketReady()) {
    SendGroupCommand("join_group", true);
    co_await Until([this, own] {
      return !attempt.IsCurrent(own) || attempt.membersReceived || attempt.TimedOut();
    });
  }

  // How the wait ended decides what the user sees.
  if (shell.current.workshop != _workshop) {
    // It has been left, or another workshop has taken its place: that is on the screen already.
  } else if (!attempt.IsCurrent(own)) {
    // A breakout is being rejoined ahead of a slow answer, and needs a lobby to come back to.
    ShowLobby();
    shell.navigator.NavigateToPage(PageId::Loading);
  } else if (attempt.membersReceived) {
    Log::Info("Members event received.");
    attempt.End(own);
    ShowLobby();
  } else {
    LeaveWorkshop();
    shell.requestor.ShowTerm("Messages/cant_connect_multiplayer_please_check");
    if (shell.navigator.CurrentPage() == PageId::Loading) shell.navigator.NavigateBack();
  }
}

void WorkshopMembership::MembersReceived() {
  if (ticket && attempt.IsCurrent(*ticket)) attempt.membersReceived = true;
}

void WorkshopMembership::ShowLobby() {
  shell.navigator.NavigateToPage(PageId::Workshop);
  emit entered();
  shell.platform.device.KeepAwake(true);
}

void WorkshopMembership::ExitWorkshop() {
  LeaveWorkshop();
  shell.navigator.NavigateHome(true);
}

void WorkshopMembership::LeaveWorkshop() {
  if (!shell.current.workshop) return;
  SendGroupCommand("exit_group", false);
  if (ticket) attempt.End(*ticket);
  shell.current.workshop.reset();
  shell.platform.device.KeepAwake(false);
  play.voice.UpdateChatState();
  play.floor.UpdateHandRaisedState();
  emit left();
}

void WorkshopMembership::SendGroupCommand(std::string_view _command, bool _expectResponse) {
  shell.network.SendCommand(
      JsonWriter(_command).QuotedInt("group_id", shell.current.workshop->id).Finish(),
      _expectResponse);
}

}  // namespace piecemeal
