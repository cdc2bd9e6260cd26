#pragma once

#include "accounts/forms/form_page.h"

namespace piecemeal {

class AccountOperations;

/// Gives the guest's account a password and an e-mail address.
class CreateAccountPage : public FormPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString passwordInput MEMBER passwordInput NOTIFY changed)
  Q_PROPERTY(QString confirmPasswordInput MEMBER confirmPasswordInput NOTIFY changed)
  Q_PROPERTY(QString emailInput MEMBER emailInput NOTIFY changed)
  Q_PROPERTY(QString passwordMessage MEMBER passwordMessage NOTIFY changed)
  Q_PROPERTY(QString confirmPasswordMessage MEMBER confirmPasswordMessage NOTIFY changed)
  Q_PROPERTY(QString emailMessage MEMBER emailMessage NOTIFY changed)

 public:
  CreateAccountPage(Shell& _shell, AccountOperations& _operations);

  /// The name changes by itself, without the rest of the form.
  Q_INVOKABLE void OnEndEdit_Username();
  Q_INVOKABLE void OnClick_CreateAccount();

  QString usernameInput;
  QString passwordInput;
  QString confirmPasswordInput;
  QString emailInput;
  QString passwordMessage;
  QString confirmPasswordMessage;
  QString emailMessage;

 signals:
  void changed();
  void passwordCreated();

 private:
  void ResetFields() override;
  void ShowUsername();
  Task ChangeUsername_Coroutine(QString _username);
  Task CreatePassword_Coroutine(QString _password, QString _email);

  AccountOperations& operations;
  /// Changes whenever the page is shown or hidden.
  int visit = 0;
  TaskScope lastingTasks;
};

}  // namespace piecemeal
