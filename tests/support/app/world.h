#pragma once

#include <chrono>
#include <functional>
#include <list>

#include "support/app/test_app.h"
#include "support/server/test_server.h"
#include "support/server/web_user.h"
#include "support/simulated_clock.h"

namespace piecemeal {

using namespace std::chrono_literals;

/// The real server and any number of whole apps, on one simulated clock:
///
///   struct TwoPlayers : testing::Test, World {
///     int puzzle = server.AddPuzzle();
///     TestApp& host = Launch("Ann");
///     TestApp& guest = Launch("Bob");
///   };
///
/// Time stands still until all real traffic has arrived. So whatever is sent in one frame has been
/// answered or passed on by the next, however busy the machine is.
class World {
 public:
  using Duration = std::chrono::duration<double>;

  static constexpr Duration FRAME = 25ms;
  /// The longest frame that the game clock follows in full: for getting through minutes quickly.
  static constexpr Duration SLOW_FRAME = 250ms;

  explicit World(const std::function<void(server::ServerSettings&)>& _adjust = {})
      : server(clock, _adjust) {}

  /// A device that the server has never seen. Its app is not started.
  TestApp& AddDevice();
  /// The same for a returning user: one with a name, who knows the terms and the tutorial.
  TestApp& AddDevice(const std::string& _username);
  /// Starts the app, and runs until it is linked and shows the home page.
  TestApp& Launch(TestApp& _app);
  TestApp& Launch(const std::string& _username) { return Launch(AddDevice(_username)); }
  /// Ends the app as the user would.
  void Quit(TestApp& _app);
  void Restart(TestApp& _app);

  /// Speaks to the web service as that app's user, for setting a scene.
  WebUser WebUserOf(TestApp& _app);

  /// One frame of every running app. A long one skips ahead on all clocks but the game clock.
  void RunFrame(Duration _length = FRAME);
  void RunFor(Duration _duration, Duration _frame = FRAME);
  /// A cheaper frame, for when nothing but pointers and keys has been touched since the last.
  void RunOn(Duration _length);
  /// False when `_limit` of simulated time ran out first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& _condition, Duration _limit = 60s);

  SimulatedClock clock;
  TestServer server;

 private:
  void Settle(bool _serverMayHaveNews);

  std::list<TestApp> apps;
};

}  // namespace piecemeal
