/*
 * Asks the web service to reset the password that belongs to an e-mail address. An empty address
 * is turned down on the device; otherwise a coroutine sends it and concludes the page if the reply
 * is accepted.
 */
#include "accounts/forms/reset_password_page.h"

#include "link/web_service.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"

namespace piecemeal {

ResetPasswordPage::ResetPasswordPage(Shell& _shell)
    : FormPage(_shell, PageId::ResetPassword,
               QUrl("qrc:/Piecemeal/Accounts/ResetPasswordView.qml")) {}

void ResetPasswordPage::ResetFields() {
  usernameInput = emailInput = QString();
  emit changed();
}

void ResetPasswordPage::OnClick_ResetPassword() {
  if (emailInput.isEmpty()) {
    shell.requestor.ShowTerm("Messages/enter_email");
  } else {
    tasks.Start(ResetPassword_Coroutine(usernameInput, emailInput));
  }
}

Task ResetPasswordPage::ResetPassword_Coroutine(QString _username, QString _email) {
  static const MessageTerms TERMS = {
      {"account_email_mismatch", "Messages/account_email_mismatch"},
      {"username_not_found", "Messages/username_not_found"},
  };
  const Reply reply = co_await shell.web.Get("reset_password", {{"email", _email}});
  // The username is not part of the request. It is only passed along here with the message terms,
  // so it may be left empty.
  if (shell.replies.Accept(reply, TERMS, Unlisted::ShowCode(), {{"username", _username}})) {
    Conclude("Messages/password_reset");
  }
}

}  // namespace piecemeal
