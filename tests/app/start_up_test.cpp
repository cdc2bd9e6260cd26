/*
 * Runs whole apps against a test server in simulated time and checks how the connection is made,
 * kept alive, lost and regained. A test launches a device, disturbs the server, the link or the
 * account, lets frames pass, and then reads the shell's state or counts requests and link
 * messages. The waits are chosen to end just before or just after the moment at which the app has
 * to act.
 */
#include <gmock/gmock.h>

#include "link/network.h"
#include "records/registry.h"
#include "shell/connect_task.h"
#include "shell/frame_rate.h"
#include "shell/loading_page.h"
#include "shell/navigator.h"
#include "shell/state/account.h"
#include "support/app/world.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

struct StartUp : testing::Test, World {
  static bool Linked(const TestApp& _app) { return _app.GetShell().network.SocketReady(); }
  static QString Status(const TestApp& _app) { return _app.GetShell().loadingPage.LoadingText(); }
};

TEST_F(StartUp, ANewDeviceGetsAnAccountTheLibraryAndALinkAndKeepsThem) {
  // The capture begins before the launch, so the check for the client ID covers what is logged
  // while the account is being made.
  const LogCapture log;
  const int puzzle = server.AddPuzzle("Harbour");
  TestApp& app = Launch(AddDevice());

  EXPECT_EQ(app.GetShell().navigator.NavigationStack(), std::vector{PageId::Home});
  EXPECT_EQ(app.GetShell().registry.GetPuzzleInfo(puzzle)->title, "Harbour");
  const int user = app.UserID();
  EXPECT_GT(user, 0);
  EXPECT_THAT(log.Text(), Not(HasSubstr(app.Prefs().GetString("clientID").toStdString())));

  // The same device is launched again, so an equal user ID means that the identity outlived the
  // app's process.
  app.Kill();
  EXPECT_EQ(Launch(app).UserID(), user);
}

TEST_F(StartUp, KeepsTryingEveryTenSecondsUntilTheServerIsThere) {
  TestApp& app = AddDevice("Ann");
  server.Stop();
  app.Start();
  // Attempts at about 0, 10 and 20 seconds make three. The next is due at about 30, which falls
  // inside the 8 seconds that follow the server's return.
  RunFor(25s, SLOW_FRAME);
  EXPECT_EQ(app.http.Count("connect"), 3);
  EXPECT_EQ(app.CurrentPage(), PageId::Loading);
  EXPECT_EQ(Status(app), app.Text("Messages/trouble_connecting"));

  server.Start();
  RunFor(8s, SLOW_FRAME);
  EXPECT_EQ(app.CurrentPage(), PageId::Home);
  EXPECT_TRUE(Linked(app));
}

TEST_F(StartUp, TheLinkComesBackByItselfAfterTheServerRestarts) {
  TestApp& app = Launch("Ann");
  server.Stop();
  RunFor(15s, SLOW_FRAME);
  EXPECT_FALSE(Linked(app));

  server.Start();
  RunFor(11s, SLOW_FRAME);
  // One "connected" belongs to the launch and one to the return. The 11 seconds leave room for one
  // ten-second retry.
  EXPECT_THAT(app.link.Received("connected"), SizeIs(2));
  EXPECT_EQ(app.Dialog(), "");
}

TEST_F(StartUp, AQuietLinkIsKeptAliveAndADeadOneIsReplaced) {
  TestApp& app = Launch("Ann");
  RunFor(100s, SLOW_FRAME);
  EXPECT_THAT(app.link.Sent("request_ping"), SizeIs(3));
  // A single "connected" shows that the first link lasted all 100 seconds and was not quietly
  // replaced.
  EXPECT_THAT(app.link.Received("connected"), SizeIs(1));

  app.link.Cut();
  // The link is restored after the app has given up the old one, so the second "connected" has to
  // come from a new connection.
  EXPECT_TRUE(RunUntil([&] { return !Linked(app); }, 46s));
  app.link.Restore();
  EXPECT_TRUE(RunUntil([&] { return app.link.Received("connected").size() == 2; }, 11s));
}

TEST_F(StartUp, EventsTakeAsLongAsTheLinkIsDelayed) {
  TestApp& app = Launch("Ann");
  app.link.SetDelay(0.2);
  app.GetShell().network.SendCommand(R"({"command":"request_ping"})", true);
  // The delay counts once each way, 0.2 + 0.2 = 0.4 seconds: the answer is still awaited at 0.375
  // and has arrived by 0.475.
  RunFor(375ms);
  EXPECT_TRUE(app.GetShell().network.ExpectingResponse());
  RunFor(100ms);
  EXPECT_FALSE(app.GetShell().network.ExpectingResponse());
}

TEST_F(StartUp, TheSameAccountOnASecondDeviceEndsTheFirst) {
  TestApp& first = Launch("Ann");
  first.GoTo(PageId::Help);
  TestApp& second = AddDevice();
  // A password makes it possible to log in to Ann's account from another client.
  WebUserOf(first).Get("create_password", {{"password", "long enough"}, {"email", "a@b.org"}});
  WebUser user(server.BaseUrl(), std::string(30, '7'));
  ASSERT_EQ(user.Get("log_in", {{"username", "Ann"}, {"password", "long enough"}}).Outcome(),
            "success");
  // The second device takes over the IDs of the logged-in web user before its launch, and so
  // starts as Ann.
  second.Prefs().SetString("clientID", QString::fromStdString(user.clientID));
  second.Prefs().SetString("accountID", QString::fromStdString(user.accountID));
  Launch(second);
  RunFor(30s, SLOW_FRAME);

  EXPECT_TRUE(Linked(second));
  EXPECT_FALSE(Linked(first));
  EXPECT_EQ(first.CurrentPage(), PageId::Home);
  EXPECT_EQ(first.Agree(), first.Text("Messages/another_device"));
  EXPECT_TRUE(first.device.quit);
}

TEST_F(StartUp, ADeviceWhoseLogInWasEndedElsewhereGoesOnAsAGuest) {
  TestApp& app = Launch("Ann");
  const int annsID = app.UserID();
  WebUserOf(app).Get("create_password", {{"password", "long enough"}, {"email", "a@b.org"}});
  WebUser elsewhere(server.BaseUrl(), "another device");
  elsewhere.Get("log_in", {{"username", "Ann"}, {"password", "long enough"}});
  elsewhere.Get("change_password",
                {{"cur_password", "long enough"}, {"new_password", "even longer"}});
  // Changing the password elsewhere costs this device its link. Opening the library then connects
  // it again, under a different user ID.
  RunFor(15s, SLOW_FRAME);
  ASSERT_FALSE(Linked(app));

  app.GoTo(PageId::Library);
  RunFor(2s);
  EXPECT_TRUE(Linked(app));
  EXPECT_NE(app.UserID(), annsID);
}

TEST_F(StartUp, ControlF2DropsTheLink) {
  TestApp& app = Launch("Ann");
  // F2 is first pressed and released alone, to show that the key does nothing without Control.
  app.input.SetKey(Key::F2, true);
  app.input.SetKey(Key::F2, false);
  RunFor(100ms);
  EXPECT_TRUE(Linked(app));
  app.input.SetKey(Key::RightControl, true);
  app.input.SetKey(Key::F2, true);
  RunFor(100ms);
  EXPECT_FALSE(Linked(app));
}

TEST_F(StartUp, FramesSlowDownWhileTheUserDoesNothing) {
  TestApp& app = Launch("Ann");
  RunFor(12s, SLOW_FRAME);
  EXPECT_EQ(app.GetShell().frameRate.target, 40);
  RunFor(1s);
  EXPECT_EQ(app.GetShell().frameRate.target, 10);
  app.input.Scroll(1);
  RunFrame();
  EXPECT_EQ(app.GetShell().frameRate.target, 40);
}

TEST_F(StartUp, TheCatalogueIsRenewedAfterADayWithoutLeavingThePage) {
  TestApp& app = Launch("Ann");
  const int puzzle = server.AddPuzzle();
  app.GoTo(PageId::Help);
  // This stops ten seconds short of a day (86400), so the refresh sends nothing and the one
  // request counted is the launch's.
  RunFrame(86390s);
  app.GetShell().connectTask.RefreshConnection();
  EXPECT_EQ(app.http.Count("connect"), 1);

  RunFrame(10s);
  app.GetShell().connectTask.RefreshConnection();
  // The second call comes while the first request is still under way, and must not add another:
  // the count rises from 1 to 2.
  app.GetShell().connectTask.RefreshConnection();
  RunFor(1s);
  EXPECT_EQ(app.http.Count("connect"), 2);
  EXPECT_TRUE(app.GetShell().registry.GetPuzzleInfo(puzzle));
  EXPECT_EQ(app.CurrentPage(), PageId::Help);
  EXPECT_TRUE(Linked(app));
}

}  // namespace

}  // namespace piecemeal
