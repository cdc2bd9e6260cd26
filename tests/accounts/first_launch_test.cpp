/*
 * Checks the way of a new device through the splash screen, where a name is chosen, skipped or
 * replaced by a log-in, and on to the terms. The tests depend on simulated time, since the form
 * appears only after a delay and presses that come too soon are dropped. The app is merely added
 * by the fixture, so that a test can register users or cut the connection before starting it.
 */
#include "accounts_test.h"

namespace piecemeal {

namespace {

struct FirstLaunch : AccountsTest {
  SplashScreen& Splash() const { return Pages(app).splashScreen; }
  TermsConditions& Terms() const { return Pages(app).termsConditions; }
  bool FormOffered() const { return Splash().IsActive() && Splash().FormPanel()->IsActive(); }

  void Submit(const QString& _name) {
    Splash().usernameInput = _name;
    Splash().SubmitUsername();
    RunFor(300ms);
  }

  TestApp& app = AddDevice();
};

TEST_F(FirstLaunch, ANewUserPicksANameAcceptsTheTermsAndIsNeverAskedAgain) {
  app.Start();
  // Together with the next step this pins the form's delay between 2400 and 2600 ms.
  RunFor(2400ms);
  EXPECT_TRUE(Splash().IsActive());
  EXPECT_FALSE(FormOffered());
  RunFor(200ms);
  EXPECT_TRUE(FormOffered());
  EXPECT_EQ(Splash().usernameInput, "");

  Submit("Ann");
  EXPECT_FALSE(Splash().IsActive());
  EXPECT_EQ(Terms().Opacity(), 0);
  RunFor(1s);
  // Without the tick this press does nothing: the terms are still fully visible a second later.
  Terms().OnClick_StartPlaying();
  RunFor(1s);
  EXPECT_EQ(Terms().Opacity(), 1);
  Terms().agreed = true;
  Terms().OnClick_StartPlaying();
  RunFor(1s);
  EXPECT_FALSE(Terms().IsActive());

  Restart(app);
  EXPECT_EQ(AccountOf(app).username, "Ann");
  EXPECT_FALSE(Splash().IsActive());
  EXPECT_FALSE(Terms().IsActive());
}

TEST_F(FirstLaunch, ATakenNameLeavesTheSplashOpenAndHastyPressesAreIgnored) {
  Register("Ann", "ann@a.org");
  Launch(app);
  // Neither the empty name nor the early "Annie" reaches the server, so one request is counted,
  // for "ann". That name is refused because case is ignored: "Ann" is registered.
  Submit("");
  Submit("ann");
  EXPECT_EQ(app.Agree(), app.Text("Messages/username_taken"));
  EXPECT_EQ(Splash().usernameInput, AccountOf(app).username);
  Submit("Annie");
  EXPECT_EQ(app.http.Count("change_username"), 1);
  EXPECT_TRUE(FormOffered());

  RunFor(1500ms);
  Submit("Annie");
  EXPECT_FALSE(Splash().IsActive());
}

TEST_F(FirstLaunch, SkippingKeepsTheGuestNameButNotTheTermsAway) {
  Launch(app);
  Splash().OnClick_SkipForNow();
  RunFor(2s);
  EXPECT_FALSE(Splash().IsActive());
  EXPECT_TRUE(Terms().IsActive());
  EXPECT_FALSE(AccountOf(app).custom_username);
}

TEST_F(FirstLaunch, LoggingInClosesTheSplash) {
  const WebUser ann = Register("Ann", "ann@a.org");
  Launch(app);
  const std::tuple<QString, QString, QString> REFUSED[] = {
      {"", "x", "Messages/enter_your_username_or_email"},
      {AccountOf(app).username, "x", "Messages/already_logged_in"},
      {"Ann", "", "Messages/enter_password"},
      {"Nobody", PASSWORD, "Messages/username_email_not_found"},
      {"Ann", "wrong", "Messages/password_incorrect"},
  };
  for (const auto& [name, password, term] : REFUSED) {
    Splash().logInUsernameInput = name;
    Splash().passwordInput = password;
    Splash().OnClick_LogIn();
    RunFor(300ms);
    EXPECT_EQ(app.Agree(), app.Text(term));
    // A refusal keeps the typed password; the successful log-in below clears it.
    EXPECT_EQ(Splash().passwordInput, password);
  }

  Splash().passwordInput = PASSWORD;
  Splash().OnClick_LogIn();
  RunFor(1s);
  EXPECT_EQ(app.UserID(), ann.id);
  EXPECT_FALSE(Splash().IsActive());
  EXPECT_FALSE(Terms().IsActive());
  EXPECT_EQ(Splash().passwordInput, "");
}

TEST_F(FirstLaunch, TheTermsStillCloseWhenALogInEndsBehindThem) {
  Register("Ann", "ann@a.org");
  Launch(app);
  app.http.Hold("log_in");
  Pages(app).operations.LogIn("Ann", PASSWORD);
  Splash().OnClick_SkipForNow();
  app.http.Release("log_in");
  RunFor(2s);
  // The log-in has accepted the terms while their page was open, and the button must still close
  // it.
  ASSERT_TRUE(Terms().IsActive() && AccountOf(app).terms_accepted);
  Terms().agreed = true;
  Terms().OnClick_StartPlaying();
  RunFor(1s);
  EXPECT_FALSE(Terms().IsActive());
}

TEST_F(FirstLaunch, ASlowServerNeverMakesItOfferTheFormToAUserWithAName) {
  TestApp& known = AddDevice("Ann");
  known.http.Hold("connect");
  known.Start();
  // Eight seconds is well past the form's delay, so a splash that merely counted time would offer
  // the form here.
  RunFor(8s, SLOW_FRAME);
  SplashScreen& splash = Pages(known).splashScreen;
  EXPECT_TRUE(splash.IsActive());
  known.http.Release("connect");
  RunFor(1s);
  EXPECT_FALSE(splash.IsActive());
  EXPECT_FALSE(splash.FormPanel()->IsActive());
}

TEST_F(FirstLaunch, ItStepsAsideWhileConnectingFailsAndComesBackWithItsForm) {
  app.http.offline = true;
  app.Start();
  RunFor(1s);
  EXPECT_FALSE(Splash().IsActive());
  RunFor(5s, SLOW_FRAME);
  EXPECT_FALSE(Terms().IsActive());

  app.http.offline = false;
  RunFor(6s, SLOW_FRAME);
  EXPECT_TRUE(FormOffered());
  EXPECT_EQ(Splash().Opacity(), 1);
  EXPECT_EQ(Splash().usernameInput, "");
}

TEST_F(FirstLaunch, ThePictureSlidesOnlyInTheNarrowArrangement) {
  // At width 1080 the arrangement changes between heights 1542 and 1543, so the two sizes test
  // both sides of the limit.
  app.device.screenSize = {1080, 1542};
  Launch(app);
  EXPECT_EQ(Splash().Slide(), 0);
  app.device.screenSize = {1080, 1543};
  RunFor(375ms + FRAME);
  // 0.25 / 8 is 0.03125 at 375 ms, so the picture starts slowly; 1200 ms later it has arrived.
  EXPECT_NEAR(Splash().Slide(), 0.25 / 8, 1e-6);
  RunFor(1200ms);
  EXPECT_EQ(Splash().Slide(), 1);
}

}  // namespace

}  // namespace piecemeal
