#pragma once

#include "accounts/forms/form_page.h"

namespace piecemeal {

/// Has a temporary password mailed. The address alone decides whose it is.
class ResetPasswordPage : public FormPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString emailInput MEMBER emailInput NOTIFY changed)

 public:
  explicit ResetPasswordPage(Shell& _shell);

  Q_INVOKABLE void OnClick_ResetPassword();

  QString usernameInput;
  QString emailInput;

 signals:
  void changed();

 private:
  void ResetFields() override;
  Task ResetPassword_Coroutine(QString _username, QString _email);
};

}  // namespace piecemeal
