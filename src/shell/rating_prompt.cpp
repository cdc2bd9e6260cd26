/*
 * Asks for a rating through a chain of dialogs, paced by one stored server time. Initialize
 * backdates that time on the first run, RequestRating renews it at each prompt, and a delayed
 * check after a finished puzzle compares it with the present. RequestorResponse turns each answer
 * into the next dialog, a web page or nothing more.
 */
#include "shell/rating_prompt.h"

#include "base/log.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "shell/app_settings.h"
#include "shell/state/server_time.h"
#include "shell/state/service_info.h"

namespace piecemeal {

namespace {

constexpr auto PREV_REQUEST_KEY = "prev_rating_request_time";
/// Lets the user enjoy the finished picture first.
constexpr double DELAY_AFTER_FINISH = 5;

}  // namespace

void RatingPrompt::Initialize() {
  Preferences& preferences = shell.platform.preferences;
  if (preferences.HasKey(PREV_REQUEST_KEY)) return;
  // Seven days less three is four, so 345600 seconds are taken off and the seven-day wait ends
  // three days from now.
  constexpr int HEAD_START =
      (DAYS_BETWEEN_RATING_REQUESTS - DAYS_BEFORE_FIRST_RATING_REQUEST) * SECONDS_PER_DAY;
  preferences.SetInt(PREV_REQUEST_KEY, shell.serverTime.GetCurrentServerTime() - HEAD_START);
}

void RatingPrompt::AttemptRequestRatingAfterDelay() {
  tasks.After(DELAY_AFTER_FINISH, [this] { AttemptRequestRating(); });
}

void RatingPrompt::AttemptRequestRating() {
  constexpr int PERIOD = DAYS_BETWEEN_RATING_REQUESTS * SECONDS_PER_DAY;
  const Preferences& preferences = shell.platform.preferences;
  const std::int64_t previous = preferences.GetInt(PREV_REQUEST_KEY);
  const std::int64_t now = shell.serverTime.GetCurrentServerTime();
  Log::Info(
      "AttemptRequestRatingAfterDelay() prev_rating_request_time: {}, cur server time: {}, "
      "period_between_requests: {}",
      preferences.HasKey(PREV_REQUEST_KEY) ? std::to_string(previous) : "not set", now, PERIOD);
  // Without a review address no prompt appears.
  if (!shell.settings.reviewUrl.isEmpty() && now - previous >= PERIOD) RequestRating();
}

void RatingPrompt::RequestRating() {
  // Stored before any answer comes, so a dialog that is ignored or replaced still holds the next
  // prompt off for seven days.
  shell.platform.preferences.SetInt(PREV_REQUEST_KEY, shell.serverTime.GetCurrentServerTime());
  shell.requestor.Confirm(RATING_ENJOYING, 0, this, AboutThisApp("Messages/rating_enjoying"));
}

// The requestor closes a dialog before it calls here, so the next one can be opened at once. An
// answer that matches no branch ends the chain.
void RatingPrompt::RequestorResponse(int _task, int, RequestorButton _result) {
  const bool yes = _result == RequestorButton::LeftButton;
  if (_task == RATING_ENJOYING && yes) {
    shell.requestor.Activate(RATING_RATE, 0, this, AboutThisApp("Messages/rating_rate"),
                             shell.Translate("General/yes"), shell.Translate("General/not_now"));
  } else if (_task == RATING_ENJOYING && _result == RequestorButton::RightButton) {
    shell.requestor.Confirm(RATING_FEEDBACK, 0, this, shell.Translate("Messages/rating_feedback"));
  } else if (_task == RATING_FEEDBACK && yes) {
    shell.platform.device.OpenUrl(shell.service.contact_url);
  } else if (_task == RATING_RATE && yes) {
    shell.platform.device.OpenUrl(shell.settings.reviewUrl);
    Log::Info("Requested rating.");
  }
}

QString RatingPrompt::AboutThisApp(const QString& _term) const {
  return shell.Translate(_term, {{"app_name", shell.Translate("General/app_name")}});
}

}  // namespace piecemeal
