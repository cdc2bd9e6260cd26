/*
 * Shared ground for the account tests: reaches into a running app's pages and account, and drives
 * its forms by filling the inputs and clicking. The helpers do not check the outcome, which is
 * left to the test.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/features/accounts_feature.h"
#include "shell/state/account.h"
#include "support/app/world.h"

namespace piecemeal {

struct AccountsTest : testing::Test, World {
  // Its 13 characters fit the limits of 8 to 20 that new passwords have to meet.
  static constexpr auto PASSWORD = "correct horse";

  static AccountsFeature& Pages(const TestApp& _app) { return *_app.App().accounts; }
  static Account& AccountOf(const TestApp& _app) { return _app.GetShell().account; }

  /// An account that no app is using.
  WebUser Register(const std::string& _name, const std::string& _email) {
    // The name is part of the device id, so users registered under different names count as
    // different devices.
    WebUser user(server.BaseUrl(), "the-other-device-of-" + _name + "-0123456789");
    user.Introduce(_name).Get("create_password", {{"password", PASSWORD}, {"email", _email}});
    return user;
  }

  /// Lets the page before it go, so that this one starts afresh.
  void Open(const TestApp& _app, PageId _page) {
    _app.GoTo(_page);
    RunFor(1s, SLOW_FRAME);
  }

  void LogIn(const TestApp& _app, const QString& _name, const QString& _password) {
    Open(_app, PageId::LogIn);
    Pages(_app).logInPage.usernameInput = _name;
    Pages(_app).logInPage.passwordInput = _password;
    Pages(_app).logInPage.OnClick_LogIn();
    RunFor(1s);
  }

  /// Does not wait for the reply.
  void SubmitNewAccount(const TestApp& _app, const QString& _email) {
    Open(_app, PageId::CreateAccount);
    CreateAccountPage& page = Pages(_app).createAccountPage;
    page.passwordInput = page.confirmPasswordInput = PASSWORD;
    page.emailInput = _email;
    page.OnClick_CreateAccount();
  }
};

}  // namespace piecemeal
