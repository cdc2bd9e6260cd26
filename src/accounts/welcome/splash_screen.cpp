/*
 * Runs the splash from the greeting to its close. Show starts Lifetime, which waits for the
 * greeting to pass and the server to connect, then either closes or brings up the form for users
 * without a name of their own. In a narrow window the form also needs SlideObject, started at most
 * once. Close ends the tasks, and the flag `open` makes it work once per Show.
 */
#include "accounts/welcome/splash_screen.h"

#include <cmath>

#include "accounts/account_operations.h"
#include "accounts/form_checks.h"
#include "base/log.h"
#include "shell/connect_task.h"
#include "shell/requestor.h"
#include "shell/screen_layout.h"
#include "shell/state/account.h"

namespace piecemeal {

namespace {

constexpr double GREETING_DURATION = 2.5;
constexpr double REPEAT_SUBMIT_DELAY = 2;
/// Width over height.
constexpr double WIDE_RATIO = 0.7;
constexpr double SLIDE_DURATION = 1.5;
/// Before this the window is still finding its first size.
constexpr double EARLIEST_SLIDE = 1;

// Each half is x times (2x) cubed, the second one mirrored. 0.25 gives 0.03125, 0.5 gives 0.5 from
// either side, and 0.75 gives 0.96875, so the halves meet without a jump.
double EaseInOut(double _t) {
  constexpr int POWER = 3;
  const auto half = [](double _x) { return _x * std::pow(2 * _x, POWER); };
  return _t < 0.5 ? half(_t) : 1 - half(1 - _t);
}

}  // namespace

SplashScreen::SplashScreen(Shell& _shell, AccountOperations& _operations)
    : FadingOverlay(_shell, QUrl("qrc:/Piecemeal/Accounts/SplashView.qml")),
      operations(_operations),
      formPanel(_shell.scheduler),
      lastingTasks(_shell.scheduler) {}

void SplashScreen::Show() {
  open = true;
  transition.SetState(1, 1);
  transition.SetActive(true);
  lastingTasks.Start(Lifetime());
}

Task SplashScreen::Lifetime() {
  co_await Seconds(GREETING_DURATION);
  // Only the server knows whether this user has chosen a name.
  co_await Until([this] { return shell.connectTask.HasConnected(); });
  if (shell.account.custom_username) {
    // Close also stops lastingTasks, the scope this coroutine runs in, so nothing may follow it
    // here.
    Close();
    co_return;
  }
  // ConnectFailed may have faded the splash out during the wait.
  if (transition.GetAlpha() < 1) transition.FadeIn();
  usernameInput.clear();
  emit changed();
  formPanel.FadeIn();
  SlideIfNarrow();
}

void SplashScreen::ConnectFailed() {
  // After the first connection a failure no longer matters here, and the form stays up.
  if (!shell.connectTask.HasConnected()) transition.FadeOut();
}

void SplashScreen::Close() {
  // `open` turns false before closed is emitted, because QML reads it again on that signal. A
  // second call ends here.
  if (!std::exchange(open, false)) return;
  // Without this a Lifetime still waiting for the server would bring the form back after the
  // close.
  lastingTasks.StopAll();
  transition.FadeOut();
  emit closed();
}

void SplashScreen::OnDisable() {
  // Only the password is forgotten; the typed names stay.
  passwordInput.clear();
  emit changed();
}

void SplashScreen::DisplayUsername() {
  usernameInput = shell.account.username;
  emit changed();
}

void SplashScreen::SubmitUsername() {
  const double now = shell.clock.UnscaledTime();
  // After a submit at 10 s, one at 12 s is still dropped and one at 12.1 s goes through. The
  // previous time starts at 0, so the clock must also pass 2 before the first.
  if (now - prevSubmitUsernameTime <= REPEAT_SUBMIT_DELAY || usernameInput.isEmpty()) return;
  prevSubmitUsernameTime = now;
  operations.ChangeUsername(usernameInput);
}

void SplashScreen::ShowLogInPanel(bool _shown) {
  logInPanelShown = _shown;
  emit changed();
}

void SplashScreen::OnClick_LogIn() {
  if (const auto fault = CheckLogIn(shell.account, logInUsernameInput, passwordInput)) {
    shell.requestor.ShowTerm(fault->term);
  } else {
    operations.LogIn(logInUsernameInput, passwordInput);
  }
}

bool SplashScreen::UseWideLayout() const {
  return shell.screen.Width() >= WIDE_RATIO * shell.screen.Height();
}

void SplashScreen::ResolutionChanged() {
  const ScreenLayout& screen = shell.screen;
  Log::Info("screen width: {}, height: {}, ratio: {}, useWideLayout: {}", screen.Width(),
            screen.Height(),
            static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()),
            UseWideLayout() ? "True" : "False");
  emit layoutChanged();
  // A window can become narrow after Lifetime found it wide and skipped the slide.
  if (IsActive() && shell.clock.UnscaledTime() > EARLIEST_SLIDE && !shell.account.custom_username) {
    SlideIfNarrow();
  }
}

void SplashScreen::SlideIfNarrow() {
  // The layout is tested first, so a wide window leaves startedSlide false and the slide can still
  // happen later.
  if (UseWideLayout() || std::exchange(startedSlide, true)) return;
  lastingTasks.Start(SlideObject());
}

Task SplashScreen::SlideObject() {
  const double start = shell.clock.UnscaledTime();
  while (slide < 1) {
    co_await NextFrame();
    // Progress follows the clock, not the number of frames: 0.75 s gives 0.5. min caps a late
    // frame, so 1.6 s gives exactly 1 and the loop ends.
    slide = EaseInOut(std::min((shell.clock.UnscaledTime() - start) / SLIDE_DURATION, 1.0));
    emit layoutChanged();
  }
}

}  // namespace piecemeal
