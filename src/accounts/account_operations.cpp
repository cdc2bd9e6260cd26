/*
 * Changes the account in coroutines that ask the web service, have the reply judged, and only then
 * touch the app's own state. Logging in and logging out both leave what is open, wait for the
 * uploads and then switch over in BecomeAccount. A new name goes from RequestUsername through
 * SetUsername to the registry, the rest of the app and the socket.
 */
#include "accounts/account_operations.h"

#include "base/log.h"
#include "link/identity.h"
#include "link/network.h"
#include "link/web_service.h"
#include "play/session/puzzle_saver.h"
#include "play/session/puzzle_session.h"
#include "records/registry.h"
#include "shell/connect_task.h"
#include "shell/link_reactions.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"

namespace piecemeal {

AccountOperations::AccountOperations(Shell& _shell, PuzzleSession& _session,
                                     const PuzzleSaver& _saver)
    : shell(_shell), session(_session), saver(_saver), tasks(_shell.scheduler) {}

void AccountOperations::LogIn(const QString& _username_or_email, const QString& _password) {
  tasks.Start(LogIn_Coroutine(_username_or_email, _password));
}

void AccountOperations::LogOut() { tasks.Start(LogOut_Coroutine()); }

void AccountOperations::ChangeUsername(const QString& _username) {
  tasks.Start(ChangeUsername_Coroutine(_username));
}

// The parameters are copies because the coroutine goes on after LogIn has returned, when the
// caller's strings may be gone.
Task AccountOperations::LogIn_Coroutine(QString _username_or_email, QString _password) {
  static const MessageTerms TERMS = {
      {"username_not_found", "Messages/username_email_not_found"},
      {"incorrect_password", "Messages/password_incorrect"},
  };
  Log::Info("LogIn_Coroutine() _username_or_email: {}", _username_or_email);
  const Reply reply =
      co_await shell.web.Get("log_in", {{"username", _username_or_email}, {"password", _password}});
  // A refused log-in ends here, before anything was left, so the user carries on with the old
  // account.
  if (!shell.replies.Accept(reply, TERMS)) co_return;

  // This has to finish before BecomeAccount sets the new ID, so that pending saves are still
  // answered under the old account.
  co_await LeaveUnderThisAccount();
  co_await BecomeAccount(reply["account_id"].Text());
  emit loggedIn();
  shell.navigator.NavigateHome(true);
}

Task AccountOperations::LogOut_Coroutine() {
  Log::Info("LogOut_Coroutine()");
  // The log-in ends with the reply, and a save after it would be refused. Yet the user stays at
  // the table until the log-out has succeeded.
  const int failedSaves = saver.FailedUploads();
  // The count is taken before this save, because failures from earlier must not block the log-out:
  // with 2 before and 2 after it goes ahead, with 3 after it stops.
  session.SaveProgress();
  co_await UploadsAnswered();
  // The moves that did not reach the web service belong to this account, which the user keeps.
  if (saver.FailedUploads() > failedSaves) co_return;
  const Reply reply = co_await shell.web.Get("log_out");
  if (!shell.replies.Accept(reply)) co_return;

  // Read before leaving, since that may already change the current page.
  const PageId askingPage = shell.navigator.CurrentPage();
  shell.linkReactions.LeaveEverything();
  // Leaving a puzzle leads Home, but the user is to see the outcome where they asked for it.
  if (askingPage == PageId::Settings) shell.navigator.NavigateToPage(askingPage);
  co_await BecomeAccount(reply["account_id"].Text());
}

Task AccountOperations::LeaveUnderThisAccount() {
  shell.linkReactions.LeaveEverything();
  co_await UploadsAnswered();
}

Wait AccountOperations::UploadsAnswered() const {
  // A save that arrived after the change would be refused, and the last moves lost.
  return Until([this] { return !saver.Uploading(); });
}

// The new ID is set and the old account's socket closed before Connect runs, so that nothing
// carries on over the old connection.
Task AccountOperations::BecomeAccount(QString _accountID) {
  shell.identity.SetAccountID(_accountID);
  shell.network.CloseSocket();
  co_await shell.connectTask.Connect();
}

Task AccountOperations::ChangeUsername_Coroutine(QString _username) {
  // When the name is taken, account.username still holds the old one, so the signal has the
  // display return to it. Other refusals emit nothing here.
  if (!co_await RequestUsername(_username, [this] { emit shell.news.displayUsername(); })) {
    co_return;
  }
  // Set only on this path: a page that calls RequestUsername itself gets the new name but not this
  // flag.
  shell.account.custom_username = true;
  emit shell.news.displayUsername();
  emit usernameAccepted();
}

// Returns true only once the name has been accepted and passed on. After a refusal the account is
// unchanged, and `_onTaken` has run before the caller sees false.
TaskOf<bool> AccountOperations::RequestUsername(QString _username, std::function<void()> _onTaken) {
  static const MessageTerms TERMS = {{"username_taken", "Messages/username_taken"}};
  Log::Info("ChangeUsername_Coroutine(): {}", _username);
  const Reply reply = co_await shell.web.Get("change_username", {{"username", _username}});
  if (!shell.replies.Accept(reply, TERMS)) {
    if (reply.Message() == "username_taken") _onTaken();
    co_return false;
  }
  shell.account.username = _username;
  emit shell.account.changed();
  SetUsername(shell.account.userID, _username);
  co_return true;
}

// Other players learn of the name through the command on the socket; the web request alone does
// not touch the registry or the pages here.
void AccountOperations::SetUsername(int _userID, const QString& _username) {
  shell.registry.usernameMap[_userID] = _username;
  emit shell.news.userRenamed(_userID, _username);
  shell.network.SendCommand(JsonWriter("change_username").Text("username", _username).Finish());
}

void AccountOperations::TermsAccepted() {
  shell.account.terms_accepted = true;
  shell.web.Report(shell.web.Get("terms_accepted"));
}

void AccountOperations::TutorialCompleted() {
  shell.account.tutorial_completed = true;
  shell.web.Report(shell.web.Get("tutorial_completed"));
}

}  // namespace piecemeal
