/*
 * Feeds prepared replies to the connect task and checks what the shell makes of them: the page and
 * text shown, when it asks again, and what ends up in the registry and service settings. Connect
 * sets the reply, starts the task and runs one frame for it to be handled. Tests that call it
 * repeatedly depend on what the earlier replies left behind.
 */
#include <gmock/gmock.h>

#include "support/app/bare_shell.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

using testing::ElementsAre;
using testing::Pointee;
using testing::SizeIs;

/// A key in `_more` overrides the one given here.
std::string ConnectReply(const std::string& _more) {
  // With an empty `_more` the reply ends in ",}", so these tests rely on the parser accepting a
  // trailing comma.
  return R"({"required_client_version":18,"userID":4,"puzzle_images_dir":"images",
             "puzzle_thumbnails_dir":"thumbs",)" +
         _more + '}';
}

struct Connecting : testing::Test, BareShell {
  Connecting() { shell.navigator.NavigateToPage(PageId::Loading); }

  void Connect(const std::string& _body, int _status = 200) {
    http.Answer("connect", _body, _status);
    shell.connectTask.Connect();
    RunFor(FRAME);
  }
};

TEST_F(Connecting, AReplyThatCannotBeUsedIsToldAndAskedForAgain) {
  // The first body is usable and fails by its status alone. The fourth has the status 200 but says
  // itself that it failed. In the last, the folder "a/../.." climbs one level above its starting
  // point.
  const std::tuple<std::string, int, QString> CASES[] = {
      {ConnectReply(""), 503, "Messages/trouble_accessing_data"},
      {"<html>", 200, "Messages/problem_fetching_data"},
      {"", 200, "Messages/problem_fetching_data"},
      {R"({"success":"false","message":"busy"})", 200, "Messages/problem_fetching_data"},
      {ConnectReply(R"("puzzle_images_dir":"a/../..")"), 200, "Messages/problem_fetching_data"},
  };
  for (const auto& [body, status, term] : CASES) {
    Connect(body, status);
    EXPECT_EQ(shell.loadingPage.LoadingText(), shell.Translate(term)) << body;
    EXPECT_EQ(shell.navigator.CurrentPage(), PageId::Loading) << body;
  }

  // Nothing calls Connect from here on, so reaching Home proves that the task asked again by
  // itself, about ten seconds after the last failure. The final count of six requests shows that
  // the five failures left one retry between them, not one each.
  http.Answer("connect", ConnectReply(""));
  RunFor(9900ms);
  EXPECT_EQ(shell.navigator.CurrentPage(), PageId::Loading);
  RunFor(200ms);
  EXPECT_EQ(shell.navigator.CurrentPage(), PageId::Home);
  EXPECT_EQ(http.Count("connect"), std::ssize(CASES) + 1);
}

TEST_F(Connecting, AnAppThatIsTooOldCanOnlyQuit) {
  Connect(R"({"required_client_version":19})");
  // Long enough for several of the ten-second retries, none of which may happen here.
  RunFor(30s);
  EXPECT_EQ(http.Count("connect"), 1);
  EXPECT_EQ(shell.navigator.CurrentPage(), PageId::Loading);
  EXPECT_EQ(Dialog(), shell.Translate("Messages/version_obsolete"));
  shell.requestor.LeftButtonPressed();
  EXPECT_TRUE(device.quit);
}

TEST_F(Connecting, InstancesOfUnknownAndRemovedPuzzlesAreDroppedAndNothingIsListedTwice) {
  // Puzzle 1 is public, 2 is marked as removed, 3 is custom and 4 is listed nowhere, which leaves
  // instances 10 and 30.
  const std::string instances =
      R"([{"id":10,"puzzle_id":1},{"id":20,"puzzle_id":2},{"id":30,"puzzle_id":3},
          {"id":40,"puzzle_id":4}])";
  const std::string reply =
      ConnectReply(R"("instances":)" + instances + R"(,"invitations":)" + instances +
                   R"(,"all_puzzles":[{"id":1,"custom_creator_id":-1},{"id":2,"removed":true}],
         "custom_puzzles":[{"id":3}],"workshops":[{"id":9}])");
  Connect(reply);
  // The same reply again must replace the lists, not add to them.
  Connect(reply);

  const auto id = [](int _id) { return Pointee(testing::Field(&PuzzleInstanceInfo::id, _id)); };
  EXPECT_THAT(shell.registry.puzzle_instance_list, ElementsAre(id(10), id(30)));
  EXPECT_THAT(shell.invitations.puzzle_invitation_list, ElementsAre(id(10), id(30)));
  EXPECT_THAT(shell.registry.public_puzzle_info_list, SizeIs(1));
  EXPECT_THAT(shell.registry.workshop_record_list, SizeIs(1));
}

TEST_F(Connecting, ServerTimeNamesAndTheHappyHourOutliveRepliesThatOmitOrGarbleThem) {
  const LogCapture log;
  // 1 January 2100, beyond what 32 bits of seconds hold.
  Connect(ConnectReply(R"("server_time":4102444800,"username_map":[{"id":4,"username":"Ann"}],
      "connect_json":{"happy_hour_time":"Mar 07 2026 9:30:00 -05:30",
                      "happy_hour_open_period":"1800.5"})"));
  RunFor(2s);
  EXPECT_EQ(shell.serverTime.GetCurrentServerTime(), 4102444802);

  // The first of these replies has no "connect_json" at all, the second a date in the wrong format
  // and no period. Both must leave the earlier values alone.
  Connect(ConnectReply(""));
  Connect(ConnectReply(R"("connect_json":{"happy_hour_time":"2026-03-08 10:00"})"));
  EXPECT_TRUE(log.Contains("Could not parse to DateTime: 2026-03-08 10:00"));
  // 9:30 at five and a half hours behind UTC is 15:00 UTC. The period was sent as a string and is
  // still read as a number.
  EXPECT_EQ(shell.service.happyHourTime, QDateTime({2026, 3, 7}, {15, 0}, Qt::UTC));
  EXPECT_EQ(shell.service.happyHourOpenPeriod, 1800.5);
  EXPECT_EQ(shell.registry.GetUsername(4), "Ann");
  EXPECT_EQ(shell.registry.GetUsername(5), "<unknown>");
}

TEST_F(Connecting, AHappyHourThatIsCalledOffIsForgotten) {
  Connect(ConnectReply(R"("connect_json":{"happy_hour_time":"Mar 07 2026 9:30:00 +00:00",
                                          "happy_hour_open_period":1800})"));
  // Here "connect_json" is present but has no happy hour in it, which clears both values, unlike a
  // reply without the object.
  Connect(ConnectReply(R"("connect_json":{})"));
  EXPECT_FALSE(shell.service.happyHourTime.isValid());
  EXPECT_EQ(shell.service.happyHourOpenPeriod, 0);
}

}  // namespace

}  // namespace piecemeal
