#pragma once

#include "accounts/welcome/fading_overlay.h"

namespace piecemeal {

class AccountOperations;

/// The terms, which an account has to accept once.
class TermsConditions : public FadingOverlay {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool agreed MEMBER agreed NOTIFY agreedChanged)

 public:
  TermsConditions(Shell& _shell, AccountOperations& _operations);

  /// When the splash closes. The terms appear a moment later, unless they were accepted before.
  void OpenTermsAndConditionsIfAppropriate();
  /// Only for a user who has `agreed`.
  Q_INVOKABLE void OnClick_StartPlaying();

  bool agreed = false;

 signals:
  void agreedChanged();

 private:
  AccountOperations& operations;
};

}  // namespace piecemeal
