/*
 * Tests the home page's code field and the happy hour shown on two pages. The signals that would
 * lead on from these pages are intercepted and their values collected, so a test sees what would
 * be opened without going there. Server answers are partly scripted, and happy hours are set
 * relative to the simulated clock.
 */
#include "catalogue/catalogue_fixture.h"
#include "shell/state/service_info.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Home : CatalogueTest {
  Home() {
    Intercept(&page, &QorMainPage::puzzleCodeEntered, puzzleCodes);
    Intercept(&page, &QorMainPage::workshopCodeEntered, workshopCodes);
  }
  void Submit(const QString& _code) {
    page.SetCode(_code);
    page.OnClick_Join();
    RunFor(3s, SLOW_FRAME);
  }

  QorMainPage& page = pages.homePage;
  std::vector<QString> puzzleCodes;
  std::vector<QString> workshopCodes;
};

TEST_F(Home, ACodeIsLookedUpOnceAndGoesOnAsItWasSubmitted) {
  WebUser bob(server.BaseUrl(), "bob-device");
  const QString code = bob.Introduce("Bob").StartPuzzle(puzzle)["join_code"].Text();
  page.SetCode(code);
  // Ending the edit and clicking both submit the code, but one lookup must result. The text is
  // then changed while the lookup runs, and the code that goes on must still be the submitted one.
  page.OnEndEditCode();
  page.OnClick_Join();
  page.SetCode(code + "x");
  RunFor(3s, SLOW_FRAME);
  EXPECT_EQ(app.http.Count("lookup_code"), 1);
  EXPECT_THAT(puzzleCodes, ElementsAre(code));

  app.http.Answer("lookup_code", R"({"success":"true","code_type":"workshop"})");
  Submit("a&b c=");
  // The ampersand, the blank and the equals sign have meanings of their own in a query, so they
  // arrive intact only if they were escaped.
  EXPECT_EQ(app.http.LastValue("lookup_code", "join_code"), "a&b c=");
  EXPECT_THAT(workshopCodes, ElementsAre("a&b c="));
}

TEST_F(Home, ACodeThatLeadsNowhereSaysSoOrStaysForAnotherTry) {
  Submit("ZZZZZZ");
  EXPECT_EQ(app.Agree(), app.Text("Messages/no_puzzle_with_join_code"));
  EXPECT_EQ(page.Code(), "");

  // When the connection fails the code stays in the field for another try, whereas an unknown code
  // is cleared.
  app.http.Fail("lookup_code");
  Submit("ZZZZZZ");
  EXPECT_EQ(app.Agree(), app.Text("Messages/cant_connect_please_check"));
  EXPECT_EQ(page.Code(), "ZZZZZZ");

  app.http.Answer("lookup_code", R"({"success":"false","code_type":"puzzle"})");
  Submit("ZZZZZZ");
  EXPECT_EQ(app.Dialog(), "");
  EXPECT_EQ(page.Code(), "ZZZZZZ");

  // This code has seven characters, one more than those above. It is cleared without a request:
  // the three lookups counted are those of the earlier submissions.
  Submit("SEVEN77");
  page.OnEndEditCode();
  EXPECT_EQ(page.Code(), "");
  EXPECT_EQ(app.http.Count("lookup_code"), 3);
  EXPECT_THAT(puzzleCodes, IsEmpty());
}

struct HappyHours : CatalogueTest {
  // Negative seconds put the start in the past. The happy hour stays open for 3600 seconds from
  // its start.
  void StartsIn(qint64 _seconds) const {
    shell.service.happyHourTime =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(clock.UnixTime()) + _seconds, Qt::UTC);
    shell.service.happyHourOpenPeriod = 3600;
  }

  HappyHourPage& page = pages.happyHourPage;
};

TEST_F(HappyHours, BothPagesFollowTheSchedule) {
  const QString none = app.Text("Home Page/happy_hour_not_scheduled");
  const QString now = app.Text("Home Page/happy_hour_now");
  EXPECT_EQ(pages.homePage.HappyHourText(), none);
  EXPECT_FALSE(page.StartButtonShown());

  // One second more than a day shows a date, and exactly a day shows the countdown. 3661 seconds
  // are 1 hour, 1 minute and 1 second. The hour is open from 0 to -3599 and over at -3600.
  const struct {
    qint64 startsIn;
    QString homeLine, status;
  } cases[] = {
      {86401, "friday, january 16 at 12:00 pm",
       "the next one is on friday, january 16 at 12:00 pm"},
      {86400, "friday, january 16 at 12:00 pm", "Starts in 24:00:00"},
      {3661, "thursday, january 15 at 1:01 pm", "Starts in 01:01:01"},
      {0, now, ""},
      {-3599, now, ""},
      {-3600, none, ""},
  };
  for (const auto& [startsIn, homeLine, status] : cases) {
    SCOPED_TRACE(startsIn);
    StartsIn(startsIn);
    EXPECT_EQ(pages.homePage.HappyHourText(), homeLine);
    EXPECT_EQ(page.StatusText(), status);
    EXPECT_EQ(page.StartButtonShown(), homeLine == now);
  }
}

TEST_F(HappyHours, TheNewestOpenPuzzleIsJoinedAndLookedForTwiceAMinuteAtMost) {
  std::vector<int> joined;
  Intercept(&page, &HappyHourPage::joinRequested, joined);
  // Each visit comes from the home page, so the happy hour page is opened anew and may look for
  // puzzles again.
  const auto visit = [this](Duration _after, const char* _puzzles) {
    app.http.Answer("get_open_puzzles",
                    fmt::format(R"({{"success":"true","open_puzzles":[{}]}})", _puzzles));
    app.GoTo(PageId::Home);
    RunFor(_after, SLOW_FRAME);
    app.GoTo(PageId::HappyHour);
    RunFor(1s, SLOW_FRAME);
    page.OnClick_JoinOpenPuzzle();
  };
  // Puzzles 2 and 3 are equally new, and the one listed first is joined.
  visit(
      1s,
      R"({"id":1,"creation_time":100},{"id":2,"creation_time":300},{"id":3,"creation_time":300})");
  // About 11 seconds after the first visit no request is sent, so puzzle 4 stays unknown and 2 is
  // joined again.
  visit(10s, R"({"id":4,"creation_time":400})");
  // About 32 seconds after the first visit a second request goes out. Its puzzle has a creation
  // time of 0 and is not joined.
  visit(20s, R"({"id":5,"creation_time":0})");
  EXPECT_THAT(joined, ElementsAre(2, 2));
  EXPECT_EQ(app.http.Count("get_open_puzzles"), 2);
}

}  // namespace
}  // namespace piecemeal
