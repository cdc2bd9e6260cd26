/*
 * Checks that the settings page stores choices, corrects its name and email fields, warns before a
 * log-in and lists friends. Each test starts on that page with a user called Ann. The tables give
 * running totals of requests, so an unchanged number shows that a row was settled without asking
 * the server.
 */
#include "accounts_test.h"
#include "records/registry.h"
#include "shell/state/friend_list.h"

namespace piecemeal {

namespace {

struct Settings : AccountsTest {
  // The app member is launched by its initializer before this body runs.
  Settings() { Open(app, PageId::Settings); }

  SettingsPage& Page() const { return Pages(app).settingsPage; }

  QString FriendNames() const {
    QStringList names;
    for (const FriendName* row : Page().Friends()->Rows()) names << row->Username();
    return names.join(' ');
  }

  TestApp& app = Launch("Ann");
};

TEST_F(Settings, EveryChoiceOutlivesARestart) {
  EXPECT_TRUE(app.device.fullScreen);
  EXPECT_TRUE(Page().Sound());
  EXPECT_FALSE(Page().ShowTimer());
  EXPECT_EQ(Page().CompletionSound(), 1);
  EXPECT_EQ(Page().SelectedMat(), 0);

  // Each new value differs from the default checked above; otherwise a lost setting would go
  // unnoticed.
  Page().OnValueChanged_FullScreen(false);
  Page().OnValueChanged_Sound(false);
  Page().OnValueChanged_ShowTimer(true);
  Page().OnValueChanged_MatColor(2);
  Page().OnChange_CompletionSound(3);
  EXPECT_EQ(app.sound.played.size(), 1U);
  Restart(app);

  EXPECT_FALSE(app.device.fullScreen);
  EXPECT_FALSE(Page().Sound());
  EXPECT_TRUE(Page().ShowTimer());
  EXPECT_EQ(Page().CompletionSound(), 3);
  EXPECT_EQ(Page().SelectedMat(), 2);
  // The colour itself is stored, not the swatch's index 2.
  EXPECT_EQ(app.Prefs().GetString("matColor"), "1F6B45");
}

TEST_F(Settings, AStoredMatColourNeedNotBeASwatch) {
  app.Prefs().SetString("matColor", "123456");
  // A readable colour that is no swatch selects none, -1; an unreadable text counts as the
  // default, 0.
  EXPECT_EQ(Page().SelectedMat(), -1);
  app.Prefs().SetString("matColor", "plaid");
  EXPECT_EQ(Page().SelectedMat(), 0);
}

TEST_F(Settings, TheNameFieldFollowsTheRules) {
  Register("Bob", "bob@a.org");
  const QString longest(20, 'x');
  const struct {
    QString typed;
    QString field;
    QString dialog;
    int requests;
  } CASES[] = {
      {"  Ann ", "  Ann ", "", 0},
      {" \t", "Ann", "", 0},
      {longest + 'x', "Ann", app.Text("Messages/username_max_length", {{"max_length", "20"}}), 0},
      {"Bob", "Ann", app.Text("Messages/username_taken"), 1},
      {"  Ann   Lee  ", "Ann Lee", "", 2},
      {longest, longest, "", 3},
  };
  // The first row cleans up to the current name, so nothing is sent and the field stays as typed.
  // With 21 units the third row exceeds the limit of 20 and is refused locally; "Bob" is refused
  // by the server, hence the first request.
  for (const auto& [typed, field, dialog, requests] : CASES) {
    Page().usernameInput = typed;
    Page().OnEndEdit_Username();
    RunFor(100ms);
    EXPECT_EQ(Page().usernameInput, field);
    EXPECT_EQ(app.Agree(), dialog);
    EXPECT_EQ(app.http.Count("change_username"), requests);
  }

  app.http.offline = true;
  Page().usernameInput = "Offline";
  Page().OnEndEdit_Username();
  RunFor(100ms);
  // Without a connection the typed name stays in the field, while the account keeps the last
  // accepted one.
  EXPECT_EQ(Page().usernameInput, "Offline");
  EXPECT_EQ(AccountOf(app).username, longest);
}

TEST_F(Settings, TheEmailFieldSendsOnlyValidChanges) {
  Register("Bob", "bob@a.org");
  const struct {
    QString typed;
    QString email;
    QString dialog;
    int requests;
  } CASES[] = {
      {"ann@müller.de", "ann@müller.de", "", 1},
      {"ann@müller.de", "ann@müller.de", "", 1},
      {"ann@", "ann@müller.de", app.Text("Messages/enter_valid_email"), 1},
      {"bob@a.org", "ann@müller.de", app.Text("Messages/email_taken"), 2},
      {"", "", "", 3},
  };
  // Repeating the stored address sends nothing, and "ann@" is stopped before sending. An empty
  // address is a real change and clears the stored one.
  for (const auto& [typed, email, dialog, requests] : CASES) {
    Page().emailInput = typed;
    Page().OnEndEdit_Email();
    RunFor(100ms);
    EXPECT_EQ(Page().emailInput, email);
    EXPECT_EQ(AccountOf(app).email, email);
    EXPECT_EQ(app.Agree(), dialog);
    EXPECT_EQ(app.http.Count("change_email"), requests);
  }
}

TEST_F(Settings, AGuestWithPuzzlesIsWarnedBeforeLoggingIn) {
  Page().OnClick_LogIn();
  EXPECT_EQ(app.CurrentPage(), PageId::LogIn);

  Open(app, PageId::Settings);
  // A blank record is enough, since the list only has to be non-empty to bring up the warning.
  app.GetShell().registry.puzzle_instance_list.push_back(std::make_shared<PuzzleInstanceInfo>());
  Page().OnClick_LogIn();
  EXPECT_EQ(app.Decline(), app.Text("Messages/login_access_warning"));
  EXPECT_EQ(app.CurrentPage(), PageId::Settings);
  Page().OnClick_LogIn();
  app.Agree();
  EXPECT_EQ(app.CurrentPage(), PageId::LogIn);
}

TEST_F(Settings, BackLeadsPastTheAccountPages) {
  for (const PageId page : {PageId::LogIn, PageId::ResetPassword, PageId::LogIn}) Open(app, page);
  Pages(app).logInPage.OnClick_Back();
  EXPECT_EQ(app.CurrentPage(), PageId::Settings);
  Page().OnClick_Back();
  EXPECT_EQ(app.CurrentPage(), PageId::Home);
}

TEST_F(Settings, FriendsAreListedByNameAndRemovedOnlyAfterAYes) {
  for (const char* name : {"Zoe", "bob"}) {
    const int id = Register(name, name + std::string("@a.org")).id;
    ASSERT_EQ(WebUserOf(app).Get("add_friend", {{"friend_user_id", id}}).Outcome(), "success");
  }
  // Loads the two friends from the server; Émile is then added in the app alone.
  Restart(app);
  app.GetShell().friendList.AddFriend(99, "Émile");
  // Neither case nor accents spoil the order: by plain code units it would be Zoe, bob, Émile.
  EXPECT_EQ(FriendNames(), "bob Émile Zoe");

  (*Page().Friends())[0].OnClick_Remove();
  EXPECT_EQ(app.Decline(), app.Text("Messages/confirm_remove_from_friends", {{"username", "bob"}}));
  (*Page().Friends())[2].OnClick_Remove();
  app.Agree();
  RunFor(100ms);
  EXPECT_EQ(FriendNames(), "bob Émile");
}

}  // namespace

}  // namespace piecemeal
