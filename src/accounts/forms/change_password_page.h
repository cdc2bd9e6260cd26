/*
 * Declares the form page for a new password, whose three inputs QML reads and writes directly.
 */
#pragma once

#include "accounts/forms/form_page.h"

namespace piecemeal {

class ChangePasswordPage : public FormPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString curPasswordInput MEMBER curPasswordInput NOTIFY changed)
  Q_PROPERTY(QString newPasswordInput MEMBER newPasswordInput NOTIFY changed)
  Q_PROPERTY(QString newPassword2Input MEMBER newPassword2Input NOTIFY changed)

 public:
  explicit ChangePasswordPage(Shell& _shell);

  Q_INVOKABLE void OnClick_ChangePassword();

  QString curPasswordInput;
  QString newPasswordInput;
  QString newPassword2Input;

 signals:
  // One signal serves all three properties, so a single emit after a reset makes QML read every
  // input again.
  void changed();

 private:
  void ResetFields() override;
  Task ChangePassword_Coroutine(QString _curPassword, QString _newPassword);
};

}  // namespace piecemeal
