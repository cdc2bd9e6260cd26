#include "shell/link_reactions.h"

#include "base/json_writer.h"
#include "base/log.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/platform.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/reply_judge.h"

namespace piecemeal {

namespace {

/// A breakout puzzle waits this long for its workshop to be entered first.
constexpr double PUZZLE_AFTER_WORKSHOP_DELAY = 3;

}  // namespace

LinkReactions::LinkReactions(Shell& _shell)
    : shell(_shell), quit(_shell.platform.device), tasks(_shell.scheduler) {
  HandleInputEvents& events = shell.events;
  events.On("announcement", this, &LinkReactions::AnnouncementEventReceived);
  events.On("connected", [this](const Json&) {
    const ServerInfo& server = shell.network.ConnectedServer();
    Log::Info("Connected to server {} at {}", server.ID, server.address);
    ConnectedEventReceived();
  });
  events.On("disconnect", [this](const Json&) {
    Log::Info("Disconnected from server {}.", shell.network.ConnectedServer().ID);
    DisconnectEventReceived();
  });
  events.On("login_on_another_device",
            [this](const Json&) { LoginOnAnotherDeviceEventReceived(); });
  events.On("not_in_game", [this](const Json&) { DisconnectEventReceived(); });
  events.On("not_in_group", [this](const Json&) { DisconnectEventReceived(); });
  // That it arrived is all that a ping has to say.
  events.On("ping", [](const Json&) {});
}

bool LinkReactions::InPuzzle() const {
  return shell.navigator.PageIsInNavigationStack(PageId::Puzzle) && shell.current.puzzleInstance;
}

bool LinkReactions::InSharedPuzzle() const {
  return InPuzzle() && shell.current.puzzleInstance->players.size() > 1;
}

void LinkReactions::LeavePuzzleForNow() {
  disconnectedPuzzleID = shell.current.puzzleInstance->id;
  emit shell.news.exitPuzzleRequested();
}

void LinkReactions::LeaveWorkshopForNow() {
  if (shell.current.workshop) disconnectedWorkshopID = shell.current.workshop->id;
  emit shell.news.exitWorkshopRequested();
}

void LinkReactions::DisconnectEventReceived() {
  // One loss may be reported twice, for the save on leaving fails too. So what the first report
  // remembered is left alone.
  Log::Info("DisconnectEventReceived()");
  tasks.StopAll();
  shell.network.CloseSocket();
  if (InSharedPuzzle()) {
    shell.requestor.ShowTerm("Messages/connection_lost");
    LeavePuzzleForNow();
  }
  if (shell.navigator.CurrentPage() == PageId::Workshop) {
    shell.requestor.ShowTerm("Messages/connection_lost");
    LeaveWorkshopForNow();
  }
}

void LinkReactions::ConnectedEventReceived() {
  // A connection that simply broke has left the user where they were, but the new one belongs to no
  // game or group, and whatever happened there in between was missed.
  const bool inWorkshop = shell.navigator.PageIsInNavigationStack(PageId::Workshop);
  if (InSharedPuzzle() || (InPuzzle() && inWorkshop)) {
    LeavePuzzleForNow();
  } else if (InPuzzle()) {
    // Alone at a table, nothing was missed; nor is the user to be pulled away from it.
    disconnectedPuzzleID = disconnectedWorkshopID = Current::NONE;
    shell.network.SendCommand(
        JsonWriter("join_game").QuotedInt("game_id", shell.current.puzzleInstance->id).Finish(),
        true);
  }
  if (inWorkshop) LeaveWorkshopForNow();

  tasks.StopAll();
  tasks.Start(ReEnter_Coroutine());
}

Task LinkReactions::ReEnter_Coroutine() {
  if (const int id = std::exchange(disconnectedWorkshopID, Current::NONE); id != Current::NONE) {
    emit shell.news.enterWorkshopRequested(id);
    shell.web.LogToServer(QStringLiteral("Re-entering workshop %1 after disconnect.").arg(id));
    co_await Seconds(PUZZLE_AFTER_WORKSHOP_DELAY);
  }
  if (const int id = std::exchange(disconnectedPuzzleID, Current::NONE); id != Current::NONE) {
    emit shell.news.joinPuzzleRequested(id);
    shell.web.LogToServer(QStringLiteral("Re-entering puzzle %1 after disconnect.").arg(id));
  }
}

void LinkReactions::LeaveEverything() {
  if (InPuzzle()) emit shell.news.exitPuzzleRequested();
  if (shell.current.workshop) emit shell.news.exitWorkshopRequested();
  tasks.StopAll();
  disconnectedPuzzleID = disconnectedWorkshopID = Current::NONE;
}

void LinkReactions::LoginOnAnotherDeviceEventReceived() {
  Log::Info("LoginOnAnotherDeviceEventReceived()");
  tasks.StopAll();
  shell.network.fatalError = true;
  shell.network.CloseSocket();
  if (shell.navigator.CurrentPage() == PageId::Puzzle) {
    emit shell.news.exitPuzzleRequested();
  } else {
    shell.navigator.NavigateHome(false);
  }
  shell.requestor.Activate(QuitOnAnswer::EXIT, 0, &quit, shell.Translate("Messages/another_device"),
                           shell.Translate("General/exit"));
}

void LinkReactions::AnnouncementEventReceived(const Json& _eventNode) {
  static const MessageTerms TERMS = {
      {"svr_announce_update_brief", "Messages/down_brief_update"},
      {"svr_announce_update_now", "Messages/down_for_update"},
      {"svr_announce_update_1_min", "Messages/update_1_min"},
      {"svr_announce_update_5_min", "Messages/update_5_min"},
  };
  if (!InSharedPuzzle()) return;
  const QString message = _eventNode["message"].Text();
  const auto term = TERMS.find(message);
  shell.requestor.ShowMessage(term == TERMS.end() ? message : shell.Translate(term->second));
}

}  // namespace piecemeal
