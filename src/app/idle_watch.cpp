#include "app/idle_watch.h"

#include "link/network.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/state/current.h"

namespace piecemeal {

namespace {

/// Someone who has just sent something, a chat message say, is evidently there.
constexpr double QUIET_PERIOD = 10;

}  // namespace

void IdleWatch::Update() {
  const double now = shell.clock.UnscaledTime();
  if (!shell.navigator.PageIsInNavigationStack(PageId::Puzzle) ||
      now - shell.current.puzzleActiveTime < PERIOD_CONSIDERED_INACTIVE) {
    return;
  }
  // Only this question gives the player their minute. Any other dialog may have been showing for
  // long, so it makes way for the question.
  if (!shell.requestor.IsAsking(this, INACTIVE_REQUEST)) {
    shell.requestor.Activate(INACTIVE_REQUEST, 0, this, shell.Translate("Messages/still_there"),
                             shell.Translate("General/yes"));
    inactivityRequestTime = now;
  } else if (now - inactivityRequestTime >= PERIOD_DISPLAY_INACTVITY_REQUEST &&
             now - shell.network.PrevCommandSentTime() > QUIET_PERIOD) {
    emit shell.news.exitPuzzleRequested();
    shell.requestor.Deactivate();
  }
}

void IdleWatch::RequestorResponse(int, int, RequestorButton) {
  shell.current.puzzleActiveTime = shell.clock.UnscaledTime();
}

}  // namespace piecemeal
