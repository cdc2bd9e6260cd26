/*
 * Drives the server and the apps frame by frame on one simulated clock. Every way of passing time
 * ends in `RunOn`, which advances the clock, runs a frame of each running app and then calls
 * `Settle` to wait for the real traffic. `RunFor` also settles before its first frame, and
 * `RunUntil` and `Launch` build on it.
 */
#include "support/app/world.h"

#include <algorithm>
#include <stdexcept>

#include "base/secure_random.h"
#include "support/wait_for.h"

namespace piecemeal {

namespace {

/// Sees out the splash.
constexpr World::Duration START_UP = 3s;

}  // namespace

TestApp& World::AddDevice() {
  return apps.emplace_back(clock, QString::fromStdString(server.BaseUrl()));
}

TestApp& World::AddDevice(const std::string& _username) {
  constexpr int CLIENT_ID_LENGTH = 30;
  TestApp& app = AddDevice();
  app.Prefs().SetString("clientID",
                        QString::fromStdString(SecureRandomText("0123456789", CLIENT_ID_LENGTH)));
  // Saved at once, since `Kill` drops whatever is not in the file.
  app.Prefs().Save();
  WebUserOf(app).Introduce(_username);
  return app;
}

TestApp& World::Launch(TestApp& _app) {
  const auto timesLinked = [&_app] { return _app.link.Received(R"("connected")").size(); };
  // Counted before the start, so that a "connected" message from an earlier run does not pass for
  // the new one after a restart.
  const std::size_t before = timesLinked();
  _app.Start();
  RunFor(START_UP, SLOW_FRAME);
  if (timesLinked() == before) throw std::runtime_error("The app did not connect.");
  return _app;
}

void World::Quit(TestApp& _app) {
  const TaskHandle quitting = _app.App().OnApplicationQuit();
  if (!RunUntil([&] { return !quitting.Running(); })) {
    throw std::runtime_error("The app does not end.");
  }
  // The app has finished its own quitting by now, so this only takes it down; the preferences it
  // saved remain for the next launch.
  _app.Kill();
}

void World::Restart(TestApp& _app) {
  Quit(_app);
  Launch(_app);
}

WebUser World::WebUserOf(TestApp& _app) {
  WebUser user(server.BaseUrl(), _app.Prefs().GetString("clientID").toStdString());
  user.accountID = _app.Prefs().GetString("accountID").toStdString();
  if (_app.IsRunning()) user.id = _app.UserID();
  return user;
}

void World::RunFrame(Duration _length) { RunFor(_length, _length); }

void World::RunFor(Duration _duration, Duration _frame) {
  // The test may have been at the server, or at an app, since the last frame.
  Settle(true);
  // Rounded to whole frames: 3 s in frames of 250 ms makes 12. A duration under half a frame runs
  // none.
  for (auto frames = std::llround(_duration / _frame); frames > 0; --frames) RunOn(_frame);
}

void World::RunOn(Duration _length) {
  clock.Advance(_length.count());
  for (TestApp& app : apps) {
    if (app.IsRunning()) app.App().Frame();
  }
  Settle(false);
}

bool World::RunUntil(const std::function<bool()>& _condition, Duration _limit) {
  for (Duration passed{}; !_condition(); passed += FRAME) {
    // The condition is tested before the limit, so it may still come true in the last frame. The
    // default 60 s allows 2400 frames of 25 ms.
    if (passed >= _limit) return false;
    RunFrame();
  }
  return true;
}

void World::Settle(bool _serverMayHaveNews) {
  const auto webIsQuiet = [this] {
    return std::ranges::none_of(apps, [](const TestApp& _app) { return _app.http.Busy(); });
  };
  // A web request can make the game server speak too.
  bool news = _serverMayHaveNews || !webIsQuiet();

  // One app after the other, so that a race has the same winner in every run.
  for (TestApp& app : apps) {
    if (!app.link.Flush()) continue;
    app.link.RoundTrip();
    news = true;
  }
  // Waits for the web before the last round trips, so that what its requests make the game server
  // send is collected too.
  if (!WaitFor(webIsQuiet, 5min)) throw std::runtime_error("The web service does not answer.");
  if (!news) return;
  for (TestApp& app : apps) app.link.RoundTrip();
}

}  // namespace piecemeal
