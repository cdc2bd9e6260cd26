#pragma once

#include "accounts/account_operations.h"
#include "accounts/forms/change_password_page.h"
#include "accounts/forms/create_account_page.h"
#include "accounts/forms/log_in_page.h"
#include "accounts/forms/reset_password_page.h"
#include "accounts/settings/settings_page.h"
#include "accounts/welcome/splash_screen.h"
#include "accounts/welcome/terms_conditions.h"

namespace piecemeal {

class Main;

/// The account, the settings and the first launch.
struct AccountsFeature {
  explicit AccountsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
  /// In the second frame of start-up.
  void Start() { splashScreen.Show(); }

  AccountOperations operations;
  LogInPage logInPage;
  CreateAccountPage createAccountPage;
  ChangePasswordPage changePasswordPage;
  ResetPasswordPage resetPasswordPage;
  SettingsPage settingsPage;
  SplashScreen splashScreen;
  TermsConditions termsConditions;
};

}  // namespace piecemeal
