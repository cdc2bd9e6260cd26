/*
 * Runs the home page. Its texts and flags are worked out from the shell's state at each read, so a
 * change there shows up when `changed` makes the view read them again. A join code goes from the
 * box through `SubmitCode`, which limits the pace, to a coroutine that asks the web service what
 * kind of code it is and passes it on by signal.
 */
#include "catalogue/qor_main_page.h"

#include "base/log.h"
#include "catalogue/happy_hour.h"
#include "link/web_service.h"
#include "shell/connect_task.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"
#include "shell/state/account.h"
#include "shell/state/invitation_inbox.h"
#include "shell/username_rules.h"

namespace piecemeal {

QorMainPage::QorMainPage(Shell& _shell)
    : Page(_shell, PageId::Home, QUrl("qrc:/Piecemeal/Catalogue/HomeView.qml")) {}

void QorMainPage::OnEnable() {
  DisplayUsername();
  tasks.Start(UpdateHappyHour_Coroutine());
  shell.connectTask.RefreshConnection();
}

void QorMainPage::GoTo(PageId _page) { shell.navigator.NavigateToPage(_page); }

bool QorMainPage::HasInvitations() const {
  return !shell.invitations.puzzle_invitation_list.empty();
}

// The count is printed even at zero, as "(0)"; hiding the button is up to the reader of
// `HasInvitations`.
QString QorMainPage::InvitationsButtonText() const {
  const auto count = QString::number(shell.invitations.puzzle_invitation_list.size());
  return shell.Translate("Home Page/invitations") + " (" + count + ")";
}

bool QorMainPage::HostsWorkshops() const { return shell.account.workshop_host; }

QString QorMainPage::UsernameText() const {
  const QString& username = shell.account.username;
  return username.isEmpty() ? QString()
                            : shell.Translate("Home Page/home_hi", {{"username", username}});
}

// `changed` is shared, so this refreshes the other derived properties as well as the greeting.
void QorMainPage::DisplayUsername() {
  emit changed();
  Log::Verbose("home_hi: {}, username: {}, username text: {}", shell.Translate("Home Page/home_hi"),
               shell.account.username, UsernameText());
}

void QorMainPage::OnEndEdit_Username(const QString& _typed) {
  // The box closes either way, and opens again with the account's name.
  if (const auto name = ApplyUsernameRules(shell, _typed).newName)
    emit shell.news.changeUsernameRequested(*name);
}

void QorMainPage::SetCode(const QString& _code) {
  code = _code;
  emit codeChanged();
}

// An incomplete code is wiped when the edit ends, whereas `OnClick_Join` asks for the keyboard
// instead.
void QorMainPage::OnEndEditCode() {
  if (code.size() == JOIN_CODE_LENGTH) {
    SubmitCode();
  } else {
    SetCode({});
  }
}

void QorMainPage::OnClick_Join() {
  if (code.size() == JOIN_CODE_LENGTH) {
    SubmitCode();
  } else {
    emit codeWanted();
  }
}

void QorMainPage::SubmitCode() {
  // Pressing Join also ends the edit, and the two must make one request.
  const double now = shell.clock.UnscaledTime();
  // After a request at 10.0, a second call at 10.1 is dropped, and so is one at exactly 12.0.
  // Dropped calls leave the stamp alone, so they don't prolong the pause.
  if (now - prevSubmitCodeTime <= SUBMIT_CODE_PAUSE) return;
  prevSubmitCodeTime = now;
  tasks.Start(SubmitCode_Coroutine(code));
}

// Takes its own copy of the code, because the member may change during the wait and is cleared
// below before the signals are sent.
Task QorMainPage::SubmitCode_Coroutine(QString _code) {
  Log::Info("Submit Code");
  const Reply reply = co_await shell.web.Get("lookup_code", {{"join_code", _code}});
  // A reply that isn't accepted ends here, before the clearing, so the typed code stays in the
  // box.
  if (!shell.replies.Accept(reply, {}, Unlisted::ShowNothing())) co_return;

  SetCode({});
  const QString type = reply["code_type"].Text();
  if (type == "puzzle") {
    emit puzzleCodeEntered(_code);
  } else if (type == "workshop") {
    emit workshopCodeEntered(_code);
  } else {
    shell.requestor.ShowTerm("Messages/no_puzzle_with_join_code");
  }
}

QString QorMainPage::HappyHourText() const {
  const HappyHour happyHour(shell);
  if (happyHour.IsAhead()) return happyHour.Announce("Home Page/happy_hour_time");
  return shell.Translate(happyHour.IsOpen() ? "Home Page/happy_hour_now"
                                            : "Home Page/happy_hour_not_scheduled");
}

// Waits first, since `OnEnable` has just emitted `changed` through `DisplayUsername`.
Task QorMainPage::UpdateHappyHour_Coroutine() {
  while (true) {
    co_await Seconds(HAPPY_HOUR_UPDATE_PERIOD);
    emit changed();
  }
}

}  // namespace piecemeal
