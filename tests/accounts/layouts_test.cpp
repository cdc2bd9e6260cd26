/*
 * Drives the account pages through a test window, by keys and clicks, and takes screenshots in a
 * narrow and a wide shape. The tests then compare the app's state with what was typed, and expect
 * the window to have collected no warnings.
 */
#include <QQuickItem>

#include "accounts_test.h"
#include "support/window/test_window.h"

namespace piecemeal {

namespace {

using testing::IsEmpty;

struct AccountLayouts : AccountsTest {
  // Leaves the window wide, so what follows in a test works on the wide arrangement.
  static void ShowBothShapes(TestWindow& _window, const QString& _name) {
    for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
      _window.Resize(size);
      _window.Screenshot(_name);
    }
  }
};

TEST_F(AccountLayouts, ANewUserGetsInByKeyboardAlone) {
  TestApp& app = Launch(AddDevice());
  TestWindow window(*this, app);
  ShowBothShapes(window, "splash");
  window.Type("Ann");
  window.Press(Qt::Key_Return);
  RunFor(2s);
  ShowBothShapes(window, "terms");
  // Moves to the box and ticks it, then moves to the button and presses it.
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return}) {
    window.Press(key);
  }
  EXPECT_EQ(AccountOf(app).username, "Ann");
  EXPECT_TRUE(AccountOf(app).terms_accepted);
  EXPECT_THAT(window.Warnings(), IsEmpty());
}

TEST_F(AccountLayouts, EveryFormTakesWhatIsTypedAndHidesItsPasswords) {
  TestApp& app = Launch("Ann");
  AccountsFeature& pages = Pages(app);
  const struct {
    PageId page;
    const char* label;
    // A reference, so that it shows what the typing has put into the page; a copy would remain
    // empty.
    const QString& input;
    const char* shown;
  } fields[] = {
      {PageId::LogIn, "Password", pages.logInPage.passwordInput, "•••"},
      {PageId::ResetPassword, "Username (optional)", pages.resetPasswordPage.usernameInput, "abc"},
      {PageId::CreateAccount, "Password", pages.createAccountPage.passwordInput, "•••"},
      {PageId::CreateAccount, "Password again", pages.createAccountPage.confirmPasswordInput,
       "•••"},
      {PageId::ChangePassword, "Current password", pages.changePasswordPage.curPasswordInput,
       "•••"},
      {PageId::ChangePassword, "New password", pages.changePasswordPage.newPasswordInput, "•••"},
      {PageId::ChangePassword, "New password again", pages.changePasswordPage.newPassword2Input,
       "•••"},
  };
  TestWindow window(*this, app);
  Open(app, PageId::Settings);
  ShowBothShapes(window, "settings");
  for (const auto& [page, label, input, shown] : fields) {
    Open(app, page);
    window.Settle();
    window.Click(label);
    window.Type("abc");
    EXPECT_EQ(input, "abc") << label;
    // For a password the page holds the letters while the field displays one dot for each.
    EXPECT_EQ(window.Find(label)->property("displayText").toString(), shown) << label;
  }
  EXPECT_THAT(window.Warnings(), IsEmpty());
}

}  // namespace

}  // namespace piecemeal
