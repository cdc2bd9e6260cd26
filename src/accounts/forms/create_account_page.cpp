/*
 * Gives the current account a password and an e-mail address, and lets its username be changed
 * separately. A click clears the old messages, checks the fields and starts the request in
 * lastingTasks. The reply has two parts to play: the account is updated even if the page was left,
 * while the form is touched only if visit shows that it is still the same showing.
 */
#include "accounts/forms/create_account_page.h"

#include "accounts/account_operations.h"
#include "accounts/form_checks.h"
#include "base/log.h"
#include "link/identity.h"
#include "link/web_service.h"
#include "shell/email_rule.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/username_rules.h"

namespace piecemeal {

CreateAccountPage::CreateAccountPage(Shell& _shell, AccountOperations& _operations)
    : FormPage(_shell, PageId::CreateAccount,
               QUrl("qrc:/Piecemeal/Accounts/CreateAccountView.qml")),
      operations(_operations),
      lastingTasks(_shell.scheduler) {}

void CreateAccountPage::ResetFields() {
  // Showing and hiding both come here, so leaving and returning adds two: a request sent at visit
  // 3 finds 5 and leaves the new form alone.
  ++visit;
  emailInput = shell.account.email;
  passwordInput = confirmPasswordInput = QString();
  passwordMessage = confirmPasswordMessage = emailMessage = QString();
  ShowUsername();
}

void CreateAccountPage::ShowUsername() {
  usernameInput = shell.account.username;
  emit changed();
}

void CreateAccountPage::OnEndEdit_Username() {
  const UsernameEdit edit = ApplyUsernameRules(shell, usernameInput);
  if (edit.restore) ShowUsername();
  if (edit.newName) tasks.Start(ChangeUsername_Coroutine(*edit.newName));
}

Task CreateAccountPage::ChangeUsername_Coroutine(QString _username) {
  if (co_await operations.RequestUsername(_username, [this] { ShowUsername(); })) ShowUsername();
}

void CreateAccountPage::OnClick_CreateAccount() {
  passwordMessage = confirmPasswordMessage = emailMessage = QString();
  // The checks form one chain, so a click shows one fault at a time, and the address is not looked
  // at until the passwords are in order.
  if (const auto fault = CheckNewPassword(passwordInput, confirmPasswordInput)) {
    (fault->field == FormFault::Field::First ? passwordMessage : confirmPasswordMessage) =
        shell.Translate(fault->term);
  } else if (emailInput.isEmpty()) {
    emailMessage = shell.Translate("Messages/enter_email");
  } else if (!IsValidEmail(emailInput)) {
    emailMessage = shell.Translate("Messages/email_not_valid");
  } else {
    // Nothing in this class stops lastingTasks when the page is hidden, so the reply still arrives
    // and the new id can be stored.
    lastingTasks.Start(CreatePassword_Coroutine(passwordInput, emailInput));
  }
  // Stands after all branches, so old messages also vanish from the view when the form is sent.
  emit changed();
}

Task CreateAccountPage::CreatePassword_Coroutine(QString _password, QString _email) {
  static const MessageTerms TERMS = {{"email_taken", "Messages/email_taken"}};
  Log::Info("CreatePassword_Coroutine() email: {}", _email);
  const int askingVisit = visit;
  const int askingUser = shell.account.userID;
  const Reply reply =
      co_await shell.web.Get("create_password", {{"password", _password}, {"email", _email}});

  // From now on only the new id opens this account, so it is kept even if the page has been left.
  if (reply.Succeeded() && shell.account.userID == askingUser) {
    shell.identity.SetAccountID(reply["account_id"].Text());
    shell.account.email = _email;
    shell.account.created_password = true;
    emit shell.account.changed();
    emit passwordCreated();
  }
  // Must come after the account is updated and before the first access to the form.
  if (visit != askingVisit) co_return;

  if (shell.replies.Accept(reply, TERMS)) {
    Conclude("Messages/write_down_password");
  } else if (reply.Message() == "email_taken") {
    // The refused address gives way to the one the account has; the passwords stay as typed.
    emailInput = shell.account.email;
    emit changed();
  }
}

}  // namespace piecemeal
