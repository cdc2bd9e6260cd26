/*
 * Checks the log-in form, puts a fault's text beside the field it concerns, and hands a complete
 * form to AccountOperations, which does the rest. The page starts no task of its own.
 */
#include "accounts/forms/log_in_page.h"

#include "accounts/account_operations.h"
#include "accounts/form_checks.h"
#include "shell/navigator.h"

namespace piecemeal {

LogInPage::LogInPage(Shell& _shell, AccountOperations& _operations)
    : FormPage(_shell, PageId::LogIn, QUrl("qrc:/Piecemeal/Accounts/LogInView.qml"),
               {PageId::ResetPassword, PageId::CreateAccount}),
      operations(_operations) {}

void LogInPage::OnClick_LogIn() {
  // Both are cleared first, so a fault that has been mended does not stay beside the one found
  // now.
  usernameMessage = passwordMessage = QString();
  if (const auto fault = CheckLogIn(shell.account, usernameInput, passwordInput)) {
    (fault->field == FormFault::Field::First ? usernameMessage : passwordMessage) =
        shell.Translate(fault->term);
  } else {
    operations.LogIn(usernameInput, passwordInput);
  }
  emit changed();
}

void LogInPage::OnClick_ForgotPassword() { shell.navigator.NavigateToPage(PageId::ResetPassword); }

void LogInPage::OnClick_CreateAccount() { shell.navigator.NavigateToPage(PageId::CreateAccount); }

// The messages go with the inputs, or a returning user would find a complaint about an empty form.
void LogInPage::ResetFields() {
  usernameInput = passwordInput = usernameMessage = passwordMessage = QString();
  emit changed();
}

}  // namespace piecemeal
