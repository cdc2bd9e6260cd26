/*
 * Changes the account's password from the current one and a new one typed twice. A click checks
 * the fields on the device, then starts a coroutine that asks the web service and concludes the
 * page if the reply is accepted.
 */
#include "accounts/forms/change_password_page.h"

#include "accounts/form_checks.h"
#include "link/web_service.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"

namespace piecemeal {

ChangePasswordPage::ChangePasswordPage(Shell& _shell)
    : FormPage(_shell, PageId::ChangePassword,
               QUrl("qrc:/Piecemeal/Accounts/ChangePasswordView.qml")) {}

void ChangePasswordPage::ResetFields() {
  curPasswordInput = newPasswordInput = newPassword2Input = QString();
  emit changed();
}

void ChangePasswordPage::OnClick_ChangePassword() {
  // Only presence is checked here; a wrong password comes back from the server as
  // "incorrect_password".
  if (curPasswordInput.isEmpty()) {
    shell.requestor.ShowTerm("Messages/enter_password");
  } else if (const auto fault = CheckNewPassword(newPasswordInput, newPassword2Input)) {
    shell.requestor.ShowTerm(fault->term);
  } else {
    tasks.Start(ChangePassword_Coroutine(curPasswordInput, newPasswordInput));
  }
}

// The strings are taken by value: ResetFields may empty the members while the reply is awaited.
Task ChangePasswordPage::ChangePassword_Coroutine(QString _curPassword, QString _newPassword) {
  static const MessageTerms TERMS = {{"incorrect_password", "Messages/password_incorrect"}};
  const Reply reply = co_await shell.web.Get(
      "change_password", {{"cur_password", _curPassword}, {"new_password", _newPassword}});
  if (shell.replies.Accept(reply, TERMS)) Conclude("Messages/password_changed");
}

}  // namespace piecemeal
