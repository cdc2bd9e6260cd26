/*
 * Declares the log-in form: two inputs, a message for each, and the clicks that QML may call.
 */
#pragma once

#include "accounts/forms/form_page.h"

namespace piecemeal {

class AccountOperations;

class LogInPage : public FormPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString passwordInput MEMBER passwordInput NOTIFY changed)
  Q_PROPERTY(QString usernameMessage MEMBER usernameMessage NOTIFY changed)
  Q_PROPERTY(QString passwordMessage MEMBER passwordMessage NOTIFY changed)

 public:
  LogInPage(Shell& _shell, AccountOperations& _operations);

  Q_INVOKABLE void OnClick_LogIn();
  Q_INVOKABLE void OnClick_ForgotPassword();
  Q_INVOKABLE void OnClick_CreateAccount();

  /// A name or an e-mail address.
  QString usernameInput;
  QString passwordInput;
  // Holds translated text, or nothing when its field has no fault. CheckLogIn reports one fault,
  // so at most one of the two messages is filled.
  QString usernameMessage;
  QString passwordMessage;

 signals:
  void changed();

 private:
  void ResetFields() override;

  // Held by reference, so it has to outlive the page.
  AccountOperations& operations;
};

}  // namespace piecemeal
