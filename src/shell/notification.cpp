/*
 * Runs the banner as one coroutine that fades it in, waits and fades it out, and that a newer
 * message cancels and starts again.
 */
#include "shell/notification.h"

#include "shell/navigator.h"

namespace piecemeal {

namespace {

constexpr double FADE_IN_DURATION = 0.5;
constexpr double FADE_OUT_DURATION = 1.5;

}  // namespace

Notification::Notification(Navigator& _navigator, Scheduler& _scheduler)
    : navigator(_navigator), transition(_scheduler), tasks(_scheduler) {}

void Notification::ShowNotification(const QString& _text, PageId _destinationPage) {
  text = _text;
  destinationPage = _destinationPage;
  emit changed();
  // Otherwise the older run would begin its fade-out during the new text's stay.
  tasks.StopAll();
  tasks.Start(RunNotification());
}

void Notification::OnClick_Notification() {
  if (LeadsSomewhere()) navigator.NavigateToPage(destinationPage, false);
}

Task Notification::RunNotification() {
  // Starting from the present alpha keeps a half-faded banner from jumping when its text is
  // replaced.
  transition.StartTransition(transition.GetAlpha(), 1, 1, 1, false, 0, FADE_IN_DURATION);
  co_await Seconds(NOTIFICATION_DURATION);
  transition.StartTransition(1, 0, 1, 1, true, 0, FADE_OUT_DURATION);
}

}  // namespace piecemeal
