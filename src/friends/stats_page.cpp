/*
 * Shows the account's own figures and four leaderboards. Enabling the page asks for the own
 * figures and, unless the last rankings arrived under 120 seconds ago, for one file that holds all
 * four rankings. The answers arrive in coroutines, which write to the shared account or hand each
 * ranking to its `Leaderboard`.
 */
#include "friends/stats_page.h"

#include <algorithm>

#include "link/web_service.h"
#include "shell/language.h"
#include "shell/notification.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/state/server_time.h"

namespace piecemeal {

StatsPage::StatsPage(Shell& _shell)
    : Page(_shell, PageId::Stats, QUrl("qrc:/Piecemeal/Friends/StatsView.qml")),
      requests(_shell.scheduler) {
  // The start date is worded by the language, so a change of language must make the view read it
  // again.
  connect(&shell.language, &Language::languageChanged, this, &StatsPage::changed);
}

void StatsPage::OnEnable() {
  showStatsToggle = shell.account.show_stats;
  Populate();
}

void StatsPage::Populate() {
  emit changed();
  tasks.Start(UpdateOwnFigures_Coroutine());
  if (!prevUpdateRanksTime ||
      shell.clock.UnscaledTime() - *prevUpdateRanksTime >= UPDATE_RANKS_INTERVAL) {
    tasks.Start(UpdateRanks_Coroutine());
  }
}

QString StatsPage::StartDate() const {
  constexpr double YEAR_9999 = 253'370'764'800;
  // Casting a double that does not fit the integer is undefined behaviour, so the value is clamped
  // first.
  const auto created =
      static_cast<std::int64_t>(std::clamp(shell.account.creation_time, 0.0, YEAR_9999));
  return shell.language.ShortDate(
      ServerTime::UnixTimeToDateTime(created - shell.serverTime.serverTimeDelta).date());
}

void StatsPage::ShowRanks(const Json& _resultJSON) {
  connectionsMonthly.Show(_resultJSON["num_pieces_connected_monthly"]);
  connectionsAllTime.Show(_resultJSON["num_pieces_connected"]);
  completedMonthly.Show(_resultJSON["num_puzzles_completed_monthly"]);
  completedAllTime.Show(_resultJSON["num_puzzles_completed"]);
}

Task StatsPage::UpdateRanks_Coroutine() {
  for (Leaderboard* board :
       {&connectionsMonthly, &connectionsAllTime, &completedMonthly, &completedAllTime}) {
    board->ClearRows();
  }
  const Reply reply = co_await shell.web.GetAnonymously("ranks.json");
  // The file has no "success" key: any JSON will do, and the judge only explains the rest.
  if (!reply.json && !shell.replies.Accept(reply)) co_return;
  // Set when rankings arrive, not when they are requested, so a failed fetch is tried again the
  // next time the page is enabled.
  prevUpdateRanksTime = shell.clock.UnscaledTime();
  ShowRanks(*reply.json);
}

Task StatsPage::UpdateOwnFigures_Coroutine() {
  // They grow with every save of a table, long after the start-up reply told them.
  const int userID = shell.account.userID;
  const Reply reply = co_await shell.web.Get("get_figures");
  if (!shell.replies.Accept(reply)) co_return;
  // Another account's, if the log-in has changed meanwhile.
  if (reply["userID"].Int() != userID || userID != shell.account.userID) co_return;
  shell.account.ReadFigures(*reply.json);
}

void StatsPage::OnValueChanged_ShowStats(bool _show) {
  // Moves the toggle before the server has agreed. After a refusal the account keeps its old
  // value, and the next `OnEnable()` sets the toggle back to it.
  showStatsToggle = _show;
  emit changed();
  requests.Start(SetShowStats_Coroutine(_show));
}

Task StatsPage::SetShowStats_Coroutine(bool _show) {
  const Reply reply = co_await shell.web.Get("set_show_stats", {{"show_stats", _show}});
  if (!shell.replies.Accept(reply)) co_return;
  shell.account.show_stats = _show;
  shell.notification.ShowNotification(
      shell.Translate(_show ? "Messages/show_stats_on" : "Messages/show_stats_off"));
}

}  // namespace piecemeal
