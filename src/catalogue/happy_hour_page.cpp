/*
 * Shows a countdown to the happy hour and finds the puzzle to join. Enabling the page starts a
 * search for the newest open instance, unless one was started within the update period, and a loop
 * that signals a change whenever the server time moves on. The view can then read the text and the
 * button state again, each worked out afresh from the schedule.
 */
#include "catalogue/happy_hour_page.h"

#include <chrono>

#include "base/log.h"
#include "catalogue/happy_hour.h"
#include "link/web_service.h"
#include "records/puzzle_instance_info.h"
#include "shell/navigator.h"
#include "shell/reply_judge.h"
#include "shell/state/server_time.h"

namespace piecemeal {

HappyHourPage::HappyHourPage(Shell& _shell)
    : Page(_shell, PageId::HappyHour, QUrl("qrc:/Piecemeal/Catalogue/HappyHourView.qml")) {}

void HappyHourPage::OnEnable() {
  const double now = shell.clock.UnscaledTime();
  if (!prevUpdateTime || now > *prevUpdateTime + UPDATE_PERIOD) {
    // Set before the request is sent, so a failed search also waits out the period.
    prevUpdateTime = now;
    tasks.Start(FindOpenPuzzle_Coroutine());
  }
  tasks.Start(UpdateStatus_Coroutine());
}

void HappyHourPage::OnClick_Back() { shell.navigator.NavigateBack(); }

void HappyHourPage::OnClick_JoinOpenPuzzle() {
  if (openPuzzleInstanceID) emit joinRequested(*openPuzzleInstanceID);
}

Task HappyHourPage::FindOpenPuzzle_Coroutine() {
  Log::Info("FindOpenPuzzle_Coroutine()");
  const Reply reply = co_await shell.web.Get("get_open_puzzles");
  if (!shell.replies.Accept(reply)) co_return;

  // Reached only with an accepted reply; after a refused one the earlier instance can still be
  // joined.
  openPuzzleInstanceID.reset();
  std::int64_t newest = 0;
  for (const Json& item : reply["open_puzzles"].Items()) {
    const PuzzleInstanceInfo instance(item);
    // Of equal creation times the first listed wins, and a time of 0 is never chosen.
    if (instance.creation_time <= newest) continue;
    newest = instance.creation_time;
    openPuzzleInstanceID = instance.id;
  }
}

Task HappyHourPage::UpdateStatus_Coroutine() {
  while (true) {
    emit changed();
    // Waiting for the clock's own tick, where a pause of a second would drift and skip a figure.
    co_await Until([this, shown = shell.serverTime.GetCurrentUnixTime()] {
      return shell.serverTime.GetCurrentUnixTime() != shown;
    });
  }
}

bool HappyHourPage::StartButtonShown() const { return HappyHour(shell).IsOpen(); }

QString HappyHourPage::StatusText() const {
  const HappyHour happyHour(shell);
  if (!happyHour.IsAhead()) return {};
  const std::chrono::seconds remaining(happyHour.SecondsUntilStart());
  // Exactly 86400 seconds still counts down, as 24:00:00; 86401 gives the date instead.
  if (remaining > std::chrono::days(1))
    return happyHour.Announce("Happy Hour Page/next_happy_hour");

  const std::chrono::hh_mm_ss time(remaining);
  const std::string countdown = fmt::format("{:02}:{:02}:{:02}", time.hours().count(),
                                            time.minutes().count(), time.seconds().count());
  return shell.Translate("Happy Hour Page/starts_in",
                         {{"time", QString::fromStdString(countdown)}});
}

}  // namespace piecemeal
