/*
 * Checks what the shell tells the user through dialogs, the banner, the texts for failed replies
 * and the request for a rating. The fixture is its own listener and collects each answer as task,
 * data and button. Fades and delays move only as the tests advance the simulated time, so what is
 * read right after a press is the state at the start of the closing fade.
 */
#include <gmock/gmock.h>

#include "support/app/bare_shell.h"

namespace piecemeal {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Messages : testing::Test, BareShell, RequestorListener {
  Messages() : BareShell({.baseUrl = "http://127.0.0.1:1/", .reviewUrl = "https://a.org/rate"}) {}

  void RequestorResponse(int _task, int _data, RequestorButton _result) override {
    answers.emplace_back(_task, _data, _result);
  }

  /// Finishes a puzzle so that the rating check falls `_seconds` after the first run.
  void FinishPuzzleAt(double _seconds) {
    // Moves the clock to five seconds before the wanted moment, because the check comes five
    // seconds after the call. The extra half second keeps it clear of the whole second: for 3 *
    // DAY it falls at 259200.5.
    clock.Advance(_seconds - 5 - clock.Monotonic() + 0.5);
    shell.rating.AttemptRequestRatingAfterDelay();
    RunFor(5s);
  }

  Requestor& dialog = shell.requestor;
  std::vector<std::tuple<int, int, RequestorButton>> answers;
};

TEST_F(Messages, OnlyTheNewestDialogIsAnsweredAndOnlyOnce) {
  dialog.Confirm(1, 10, this, "first");
  dialog.Confirm(2, 20, this, "second");
  // The first dialog is dropped without an answer when the second opens. The left press comes too
  // late, as the dialog is already closing, though it counts as active until the fade ends.
  dialog.RightButtonPressed();
  dialog.LeftButtonPressed();
  EXPECT_THAT(answers, ElementsAre(std::tuple(2, 20, RequestorButton::RightButton)));
  EXPECT_TRUE(dialog.IsActive());
  RunFor(250ms);
  EXPECT_FALSE(dialog.IsActive());

  answers.clear();
  dialog.Confirm(3, 30, this, "third");
  // Closing a dialog from the code gives its listener no answer.
  dialog.Deactivate();
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Messages, ADialogOpenedDuringAClosingFadeTakesItOverAndStays) {
  dialog.ShowMessage(QString(70, 'x'));
  EXPECT_EQ(dialog.PanelWidth(), 340);
  RunFor(1s);
  dialog.LeftButtonPressed();
  // The old dialog is at half opacity here. The new one must go on from that value without a jump,
  // and the end of the old fade must not close it.
  RunFor(100ms);
  dialog.ShowMessage(QString(71, 'x'));
  EXPECT_NEAR(dialog.Transition()->GetAlpha(), 0.5, 1e-6);
  RunFor(1s);
  EXPECT_TRUE(dialog.IsActive());
  // One character more, 71 instead of 70, widens the panel from 340 to 440.
  EXPECT_EQ(dialog.PanelWidth(), 440);
  EXPECT_THAT(dialog.Details().toStdString(),
              testing::MatchesRegex("Details: \nRequestor::Activate line [0-9]+\n"
                                    "Messages_[A-Za-z_]+::TestBody line [0-9]+"));
}

TEST_F(Messages, TheBannerStaysFiveSecondsFromItsNewestText) {
  Notification& banner = shell.notification;
  banner.ShowNotification("first", PageId::Join);
  RunFor(3s);
  banner.ShowNotification("second");
  // The second text has no page, so the click must not lead to the one given with the first.
  banner.OnClick_Notification();
  EXPECT_EQ(shell.navigator.CurrentPage(), PageId::None);
  // Eight seconds after the first text but five after the second, the banner is still fully shown.
  RunFor(5s);
  EXPECT_EQ(banner.Transition()->GetAlpha(), 1);
  RunFor(1550ms);
  EXPECT_FALSE(banner.IsActive());

  banner.ShowNotification("third", PageId::Join);
  banner.OnClick_Notification();
  EXPECT_EQ(shell.navigator.CurrentPage(), PageId::Join);
}

TEST_F(Messages, EveryKindOfFailedReplyHasItsText) {
  const MessageTerms terms = {{"long", "Messages/username_max_length"}};
  const QString offline = shell.Translate("Messages/cant_connect_please_check");
  const QString unknown = shell.Translate("Messages/unknown_error") + ' ';
  const struct {
    HttpResponse response;
    Unlisted unlisted;
    QString shown;
  } CASES[] = {
      {{.networkError = "refused"}, Unlisted::ShowNothing(), offline},
      {{.status = 200}, Unlisted::ShowCode(), offline},
      {{.status = 502, .body = "<p>/x?account_id=key"},
       Unlisted::ShowCode(),
       unknown + "<p>/x?account_id=***"},
      {{.body = std::string(5000, 'x')}, Unlisted::ShowCode(), unknown + QString(1000, 'x') + "…"},
      {{.body = R"({"success":true})"}, Unlisted::ShowCode(), "Error ''"},
      {{.body = R"({"message":"odd"})"}, Unlisted::ShowCode(), "Error 'odd'"},
      {{.body = R"({"message":"odd"})"}, Unlisted::ShowBody(), unknown + R"({"message":"odd"})"},
      {{.body = R"({"message":"odd"})"}, Unlisted::ShowTerm("General/no"), "No"},
      {{.body = R"({"message":"odd"})"}, Unlisted::ShowNothing(), ""},
      {{.status = 400, .body = R"({"message":"long"})"},
       Unlisted::ShowBody(),
       "A name can be at most 3 characters long."},
  };
  for (const auto& [response, unlisted, shown] : CASES) {
    EXPECT_FALSE(shell.replies.Accept(Reply(response), terms, unlisted, {{"max_length", "3"}}));
    EXPECT_EQ(Dialog(), shown);
    // Without this, a case that shows nothing would still find the text of the case before it.
    dialog.Deactivate();
  }
  // The reply's own word outweighs the status 500.
  EXPECT_TRUE(shell.replies.Accept(Reply({.status = 500, .body = R"({"success":"true"})"})));
}

TEST_F(Messages, TheRatingIsAskedForAfterThreeDaysAndThenWeekly) {
  constexpr double DAY = 86400;
  shell.rating.Initialize();
  shell.service.contact_url = "mailto:us@a.org";
  FinishPuzzleAt(3 * DAY - 6);
  EXPECT_EQ(Dialog(), "");

  // Initializing again, as on a second start, must not reset the moment of the first run.
  shell.rating.Initialize();
  FinishPuzzleAt(3 * DAY);
  EXPECT_EQ(Dialog(), "Are you enjoying Piecemeal?");
  // The right button means no and leads to feedback by mail; the left one, used a week later,
  // leads to the review page. Hence the order of the opened addresses.
  dialog.RightButtonPressed();
  EXPECT_EQ(Dialog(), shell.Translate("Messages/rating_feedback"));
  dialog.LeftButtonPressed();

  // The first request was made at day 3, so the next is due at day 10.
  FinishPuzzleAt(10 * DAY - 6);
  EXPECT_EQ(Dialog(), "");
  FinishPuzzleAt(10 * DAY);
  dialog.LeftButtonPressed();
  EXPECT_EQ(dialog.RightText(), "Not now");
  dialog.LeftButtonPressed();
  EXPECT_THAT(device.openedUrls, ElementsAre("mailto:us@a.org", "https://a.org/rate"));
}

TEST_F(Messages, TheRatingKeepsItsScheduleBeyond2038) {
  constexpr double DAY = 86400;
  constexpr std::int64_t YEAR_2100 = 4102444800;
  // Shifts server time so that the simulated start falls in 2100. The stored time, 4102704000, is
  // well above 2147483647, the most that a signed 32-bit number holds.
  shell.serverTime.serverTimeDelta = YEAR_2100 - static_cast<std::int64_t>(SimulatedClock::START);
  shell.rating.Initialize();
  FinishPuzzleAt(3 * DAY - 6);
  EXPECT_EQ(Dialog(), "");
  FinishPuzzleAt(3 * DAY);
  EXPECT_EQ(Dialog(), "Are you enjoying Piecemeal?");
  EXPECT_EQ(preferences.GetInt("prev_rating_request_time"), YEAR_2100 + 3 * 86400);
}

TEST(Rating, IsNeverAskedForWithoutAReviewAddress) {
  BareShell app;
  app.shell.rating.AttemptRequestRatingAfterDelay();
  // Outlasts the five-second delay, so the check has had its chance to run.
  app.RunFor(6s);
  EXPECT_EQ(app.Dialog(), "");
}

}  // namespace

}  // namespace piecemeal
