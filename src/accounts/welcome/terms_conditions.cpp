#include "accounts/welcome/terms_conditions.h"

#include "accounts/account_operations.h"
#include "shell/state/account.h"

namespace piecemeal {

namespace {

/// Time for a first look at the home page.
constexpr double OPENING_DELAY = 1;

}  // namespace

TermsConditions::TermsConditions(Shell& _shell, AccountOperations& _operations)
    : FadingOverlay(_shell, QUrl("qrc:/Piecemeal/Accounts/TermsView.qml")),
      operations(_operations) {}

void TermsConditions::OpenTermsAndConditionsIfAppropriate() {
  if (shell.account.terms_accepted) return;
  transition.StartTransition(0, 1, 1, 1, false, OPENING_DELAY, GUITransition::SAME_DURATION,
                             GUITransition::Type::Smooth);
}

void TermsConditions::OnClick_StartPlaying() {
  if (!agreed) return;
  transition.FadeOut();
  // A log-in that ended behind the terms may have brought an account that knows them already.
  if (!shell.account.terms_accepted) operations.TermsAccepted();
}

}  // namespace piecemeal
