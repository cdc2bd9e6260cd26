/*
 * Plays account scenarios from end to end against a test server: creating a password, logging in
 * and out, resetting and renaming. Several tests place one piece first, so that the server's count
 * tells whether the table was saved, and under which account. Requests are held, failed or
 * forwarded by endpoint name, which decides when and how a reply arrives.
 */
#include "accounts_test.h"
#include "link/network.h"
#include "records/registry.h"
#include "shell/news.h"
#include "support/log_capture.h"
#include "support/play/puzzle_player.h"
#include "support/wait_for.h"

namespace piecemeal {

namespace {

using testing::HasSubstr;

struct Accounts : AccountsTest {
  /// Starts a puzzle, places a piece, and goes by way of the help page to `_page`.
  int PlayAndWanderTo(PageId _page) {
    const int instance = ann.Start(puzzle)->id;
    ann.Place(1, 1);
    RunFor(1s);
    app.GoTo(PageId::Help);
    Open(app, _page);
    return instance;
  }

  /// So that the account outlives a log-out.
  void PlayWithAPasswordAndOpenTheSettings() {
    SubmitNewAccount(app, "ann@example.org");
    RunFor(1s);
    // Closes the reminder to write the password down, so that a later Agree answers the dialog
    // under test.
    app.Agree();
    PlayAndWanderTo(PageId::Settings);
  }

  // Asks the server by a fresh connect, so it counts what was saved rather than what the app
  // shows. It reads the first instance, so the user must have one.
  static int PiecesPlaced(WebUser& _user) {
    return _user.Connect()["instances"].At(0)["num_pieces_placed"].Int();
  }

  int puzzle = server.AddPuzzle();
  PuzzlePlayer ann{*this, "Ann"};
  // Refers into ann, so it must be declared after it.
  TestApp& app = ann.app;
};

TEST_F(Accounts, APasswordCarriesThePuzzlesToAnotherDeviceAndCanBeResetByMail) {
  const LogCapture log;
  const int instance = PlayAndWanderTo(PageId::Home);
  Open(app, PageId::Settings);
  SubmitNewAccount(app, "ann@example.org");
  RunFor(1s);
  EXPECT_EQ(app.Agree(), app.Text("Messages/write_down_password"));
  EXPECT_EQ(app.CurrentPage(), PageId::Settings);
  EXPECT_TRUE(AccountOf(app).created_password);

  TestApp& second = Launch("Somebody");
  LogIn(second, "ann@example.org", PASSWORD);
  EXPECT_EQ(second.CurrentPage(), PageId::Home);
  EXPECT_EQ(second.GetShell().registry.GetInstanceInfo(instance)->num_pieces_placed, 1);
  EXPECT_EQ(app.Dialog(), app.Text("Messages/another_device"));

  TestApp& third = Launch("Forgetful");
  Open(third, PageId::LogIn);
  Open(third, PageId::ResetPassword);
  for (const auto& [email, term] : {std::pair{"", "Messages/enter_email"},
                                    {"bob@example.org", "Messages/account_email_mismatch"},
                                    {"ann@example.org", "Messages/password_reset"}}) {
    Pages(third).resetPasswordPage.emailInput = email;
    Pages(third).resetPasswordPage.OnClick_ResetPassword();
    RunFor(100ms);
    EXPECT_EQ(third.Agree(), third.Text(term));
  }
  EXPECT_EQ(third.CurrentPage(), PageId::LogIn);
  std::string mailed;
  // The condition keeps what it polls, so once it holds, mailed is the temporary password used
  // below.
  ASSERT_TRUE(WaitFor([&] { return !(mailed = server.LastMailed("Temporary password")).empty(); }));
  LogIn(third, "Ann", QString::fromStdString(mailed));
  Restart(third);
  EXPECT_EQ(AccountOf(third).username, "Ann");

  // Only part of PASSWORD is searched for, so a log line that encodes its space is caught too.
  for (const std::string& secret :
       {std::string("horse"), mailed, third.Prefs().GetString("accountID").toStdString()}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }
}

TEST_F(Accounts, TheNewIdIsKeptEvenIfThePageWasLeftBeforeTheReply) {
  const int user = app.UserID();
  app.http.Hold("create_password");
  SubmitNewAccount(app, "ann@example.org");
  Open(app, PageId::Library);
  EXPECT_EQ(Pages(app).createAccountPage.passwordInput, "");
  // The reply arrives when the form is already gone; it may neither open a dialog nor change the
  // page.
  app.http.Release("create_password");
  RunFor(1s);
  EXPECT_EQ(app.Dialog(), "");
  EXPECT_EQ(app.CurrentPage(), PageId::Library);

  app.Kill();
  EXPECT_EQ(Launch(app).UserID(), user);
}

TEST_F(Accounts, TheCreatePageSaysWhatIsWrongAndKeepsTheRest) {
  Register("Bob", "bob@example.org");
  CreateAccountPage& page = Pages(app).createAccountPage;
  SubmitNewAccount(app, " ann@example.org");
  EXPECT_EQ(page.emailMessage, app.Text("Messages/email_not_valid"));
  page.confirmPasswordInput = "something else";
  page.OnClick_CreateAccount();
  EXPECT_EQ(page.confirmPasswordMessage, app.Text("Messages/password_doesnt_match"));
  // The address still has its leading space, yet only the mismatch is reported: one fault at a
  // time.
  EXPECT_EQ(page.emailMessage, "");
  EXPECT_EQ(app.http.Count("create_password"), 0);

  SubmitNewAccount(app, "bob@example.org");
  RunFor(100ms);
  EXPECT_EQ(app.Agree(), app.Text("Messages/email_taken"));
  EXPECT_EQ(page.emailInput, "");
  EXPECT_EQ(page.passwordInput, PASSWORD);

  // A taken name falls back to the current one; an accepted name loses its outer spaces and keeps
  // one between words.
  for (const auto& [typed, kept] : {std::pair{"Bob", "Ann"}, {" Ann  Lee ", "Ann Lee"}}) {
    page.usernameInput = typed;
    page.OnEndEdit_Username();
    RunFor(100ms);
    EXPECT_EQ(page.usernameInput, kept);
    EXPECT_EQ(AccountOf(app).username, kept);
  }
}

TEST_F(Accounts, ChangingThePasswordTakesTheCurrentOne) {
  SubmitNewAccount(app, "ann@example.org");
  RunFor(1s);
  Open(app, PageId::ChangePassword);
  ChangePasswordPage& page = Pages(app).changePasswordPage;
  // Characters with a meaning in a query string show that the password is encoded on its way: sent
  // raw, the & would end the value after "a".
  page.newPasswordInput = page.newPassword2Input = "a&b=c +d%20é";
  // The new password is typed once and must survive both refusals. The page is checked at the
  // start of each round, so a refusal that left it would show in the next.
  for (const auto& [current, term] : {std::pair{"", "Messages/enter_password"},
                                      {"wrong", "Messages/password_incorrect"},
                                      {PASSWORD, "Messages/password_changed"}}) {
    EXPECT_EQ(app.CurrentPage(), PageId::ChangePassword);
    page.curPasswordInput = current;
    page.OnClick_ChangePassword();
    RunFor(100ms);
    EXPECT_EQ(app.Agree(), app.Text(term));
  }
  EXPECT_EQ(app.CurrentPage(), PageId::Home);
  EXPECT_EQ(
      WebUserOf(app).Get("log_in", {{"username", "Ann"}, {"password", "a&b=c +d%20é"}}).Outcome(),
      "success");
}

TEST_F(Accounts, LoggingInSavesTheOpenPuzzleUnderTheOldAccountButAFailureLeavesItOpen) {
  const WebUser bob = Register("Bob", "bob@example.org");
  PlayAndWanderTo(PageId::LogIn);
  // Taken before the switch, so it still speaks for the old account when the app has become Bob.
  WebUser oldAccount = WebUserOf(app);
  LogIn(app, "Bob", "wrong");
  EXPECT_TRUE(ann.Instance());

  LogIn(app, "Bob", PASSWORD);
  EXPECT_FALSE(ann.Instance());
  EXPECT_EQ(app.UserID(), bob.id);
  EXPECT_THAT(app.link.Sent(R"("connect")").back(), HasSubstr(R"("username":"Bob")"));
  EXPECT_EQ(PiecesPlaced(oldAccount), 1);
}

TEST_F(Accounts, LoggingOutWaitsForTheSaveAndStaysOnTheSettingsPage) {
  PlayWithAPasswordAndOpenTheSettings();
  app.http.Hold("save_state");
  Pages(app).settingsPage.OnClick_LogOut();
  RunFor(1s);
  // With the save still unanswered, the log-out must not have been sent, or the moves could miss
  // the account they belong to.
  EXPECT_EQ(app.http.Count("log_out"), 0);
  app.http.Release("save_state");
  RunFor(1s);

  EXPECT_EQ(app.CurrentPage(), PageId::Settings);
  EXPECT_FALSE(AccountOf(app).created_password);
  EXPECT_NE(Pages(app).settingsPage.usernameInput, "Ann");
  EXPECT_TRUE(app.GetShell().network.SocketReady());
  // Starts out as the guest the app has become, and then logs in as Ann to read her puzzles.
  WebUser oldAccount = WebUserOf(app);
  oldAccount.Get("log_in", {{"username", "Ann"}, {"password", PASSWORD}});
  EXPECT_EQ(PiecesPlaced(oldAccount), 1);
}

TEST_F(Accounts, AFailedLogOutLeavesTheUserAtTheTableWithTheMovesSaved) {
  PlayWithAPasswordAndOpenTheSettings();
  app.http.Fail("log_out");
  Pages(app).settingsPage.OnClick_LogOut();
  RunFor(1s);

  EXPECT_EQ(app.Agree(), app.Text("Messages/cant_connect_please_check"));
  EXPECT_EQ(app.CurrentPage(), PageId::Settings);
  EXPECT_TRUE(ann.Instance());
  EXPECT_TRUE(AccountOf(app).created_password);
  WebUser stillAnn = WebUserOf(app);
  // The save came before the refused log-out, so the piece is on the server although the table
  // stayed open.
  EXPECT_EQ(PiecesPlaced(stillAnn), 1);
}

TEST_F(Accounts, AFailedSaveStopsTheLogOutAndTheMovesGoWithTheNextLeave) {
  PlayWithAPasswordAndOpenTheSettings();
  // Setting up may already have saved, so the counts below are relative: one failed attempt
  // without a retry, then one more on leaving.
  const int earlierSaves = app.http.Count("save_state");
  app.http.Fail("save_state");
  Pages(app).settingsPage.OnClick_LogOut();
  RunFor(1s);

  EXPECT_EQ(app.http.Count("save_state"), earlierSaves + 1);
  EXPECT_EQ(app.http.Count("log_out"), 0);
  EXPECT_TRUE(AccountOf(app).created_password);
  EXPECT_TRUE(ann.Instance());
  WebUser stillAnn = WebUserOf(app);
  EXPECT_EQ(PiecesPlaced(stillAnn), 0);

  app.http.Forward("save_state");
  app.GoTo(PageId::Home);
  RunFor(1s);
  EXPECT_FALSE(ann.Instance());
  EXPECT_EQ(app.http.Count("save_state"), earlierSaves + 2);
  EXPECT_EQ(PiecesPlaced(stillAnn), 1);
}

TEST_F(Accounts, ALinkThatCameBackDuringASlowLogInIsNotKeptForTheNewUser) {
  Register("Bob", "bob@example.org");
  app.http.Fail("connect");
  LogIn(app, "Bob", PASSWORD);
  // The web request fails for 15 seconds and then gets through. The last greeting on the link must
  // name Bob, since SocketReady alone does not tell whose link it is.
  RunFor(15s, SLOW_FRAME);
  app.http.Forward("connect");
  RunFor(10s, SLOW_FRAME);
  EXPECT_THAT(app.link.Sent(R"("connect")").back(), HasSubstr(R"("username":"Bob")"));
  EXPECT_TRUE(app.GetShell().network.SocketReady());
}

TEST_F(Accounts, ANewNameReachesTheOthersAtTheTable) {
  PuzzlePlayer bob(*this, "Bob");
  ann.Start(puzzle);
  bob.Join(ann);
  emit app.GetShell().news.changeUsernameRequested("Ann \"Lee\"");
  RunFor(1s);
  // The quotes in the name must be escaped. The writer leaves a comma after the last field, so the
  // expected text has one as well.
  EXPECT_THAT(app.link.Sent("change_username"),
              testing::ElementsAre(R"({"command":"change_username","username":"Ann \"Lee\"",})"));
  EXPECT_EQ(app.GetShell().registry.GetUsername(app.UserID()), "Ann \"Lee\"");
  EXPECT_EQ(bob.app.GetShell().registry.GetUsername(app.UserID()), "Ann \"Lee\"");
}

}  // namespace

}  // namespace piecemeal
