/*
 * Builds the shell and the features, wires and starts them, and then runs each frame. Building and
 * wiring are separate steps, because a feature may connect to one that is built after it. Start
 * and Quit_Coroutine wait by frames, so they get on only while Frame is being called. Requests
 * such as leaving a puzzle go out as news signals, to whichever features have connected to them.
 */
#include "app/main_app.h"

#include "app/features/accounts_feature.h"
#include "app/features/catalogue_feature.h"
#include "app/features/friends_feature.h"
#include "app/features/play_feature.h"
#include "app/features/scene_feature.h"
#include "app/features/static_pages.h"
#include "app/features/workshops_feature.h"
#include "app/idle_watch.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "shell/news.h"
#include "shell/shell_services.h"

namespace piecemeal {

namespace {

/// After this long asleep, too much may have happened at the table to simply play on.
constexpr double LONGEST_PAUSE = 30;
/// How long a last save may keep the app from ending.
constexpr double LONGEST_FAREWELL = 2;

}  // namespace

// Members are initialised in the order the class declares them, so each feature finds those above
// it built. `prevFrameTime` comes after the features, which keeps the time spent on building them
// out of the first frame.
Main::Main(const Platform& _platform, AppSettings _settings)
    : services(std::make_unique<ShellServices>(_platform, std::move(_settings), scheduler)),
      shell(services->shell),
      staticPages(std::make_unique<StaticPages>(*this)),
      scene(std::make_unique<SceneFeature>(*this)),
      play(std::make_unique<PlayFeature>(*this)),
      catalogue(std::make_unique<CatalogueFeature>(*this)),
      workshops(std::make_unique<WorkshopsFeature>(*this)),
      friends(std::make_unique<FriendsFeature>(*this)),
      accounts(std::make_unique<AccountsFeature>(*this)),
      idleWatch(std::make_unique<IdleWatch>(shell)),
      prevFrameTime(_platform.clock.Monotonic()) {
  scene->Wire(*this);
  catalogue->Wire(*this);
  workshops->Wire(*this);
  friends->Wire(*this);
  accounts->Wire(*this);
  QObject::connect(&shell.news, &News::populateUI, [this] { PopulateUI(); });
  tasks.Start(Start());
}

// Defined here because the features are incomplete types in the header, and unique_ptr needs the
// full type to delete them.
Main::~Main() = default;

Task Main::Start() {
  shell.screen.Update();
  shell.language.PopulateLanguageDropdown();
  shell.navigator.NavigateToPage(PageId::Loading);
  // The window gets to show the Loading page before anything slow happens.
  co_await NextFrame();

  scene->Start();
  accounts->Start();
  shell.rating.Initialize();
  // Comes last, so that the table and the splash have been started before the server can answer.
  shell.connectTask.Connect();
}

void Main::PopulateUI() {
  catalogue->libraryPage.Populate();
  catalogue->myPuzzlesPage.Populate();
  friends->joinPage.Populate();
  workshops->directory.Populate();
  catalogue->customPuzzlesPage.Populate();
}

// The clock moves first, so that the rest of the frame works with the new time.
void Main::Frame() {
  AdvanceClock();
  shell.platform.input.BeginFrame();
  shell.network.Update();
  shell.events.Update();
  Update();
  scheduler.Step();
  scene->Update();
}

void Main::AdvanceClock() {
  const double now = shell.platform.clock.Monotonic();
  // Stores the new time and yields the old one: with 100.0 stored and 100.016 now, 0.016 seconds
  // have passed.
  const double elapsed = now - std::exchange(prevFrameTime, now);
  // A desktop learns that it slept only when it wakes, so both steps happen in this one frame.
  const bool slept = shell.platform.device.TakeWasSuspended();
  // Sent before the clock advances, so listeners still see the time of the frame before the sleep.
  // `resumed` follows after the jump.
  if (slept) emit shell.news.paused();
  clock.Advance(elapsed);
  if (slept) Resume(elapsed);
}

void Main::Resume(double _secondsAway) {
  // 45 seconds away is past the limit of 30 and ends the game, while 5 seconds does so only if the
  // socket is not ready. The puzzle is tested first, so with both pages in the stack only the
  // puzzle is asked to close.
  if (_secondsAway >= LONGEST_PAUSE || !shell.network.SocketReady()) {
    if (shell.navigator.PageIsInNavigationStack(PageId::Puzzle)) {
      emit shell.news.exitPuzzleRequested();
    } else if (shell.navigator.PageIsInNavigationStack(PageId::Workshop)) {
      emit shell.news.exitWorkshopRequested();
    }
  }
  emit shell.news.resumed();
}

void Main::Update() {
  shell.screen.Update();
  idleWatch->Update();
  play->Update();
  shell.network.PingIfIdle();
  // FrameLoop reads the target rate after the frame, so a change made here already counts for the
  // wait that follows.
  if (!shell.navigator.PageIsInNavigationStack(PageId::Puzzle)) shell.frameRate.Throttle();

  // Control+F2 acts out a lost link, for trying the way back in.
  const Input& input = shell.platform.input;
  if ((input.Held(Key::LeftControl) || input.Held(Key::RightControl)) && input.Pressed(Key::F2)) {
    shell.linkReactions.DisconnectEventReceived();
  }
}

TaskHandle Main::OnApplicationQuit() { return tasks.Start(Quit_Coroutine()); }

Task Main::Quit_Coroutine() {
  // This clock advances only in Frame, so the deadline needs frames as much as the save does.
  // Begun at 500, the wait ends at 502 or with the save, whichever comes first.
  const double deadline = clock.UnscaledTime() + LONGEST_FAREWELL;
  const TaskHandle lastSave = play->Quit();
  while (lastSave.Running() && clock.UnscaledTime() < deadline) co_await NextFrame();
  // Closed only after the wait, since the save needs the network. The preferences are saved even
  // when the time has run out.
  shell.network.CloseSocket();
  shell.platform.preferences.Save();
}

}  // namespace piecemeal
