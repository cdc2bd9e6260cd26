#pragma once

#include <memory>

#include "base/task.h"
#include "shell/app_settings.h"
#include "shell/shell.h"

namespace piecemeal {

class IdleWatch;
class ShellServices;
struct AccountsFeature;
struct CatalogueFeature;
struct FriendsFeature;
struct PlayFeature;
struct SceneFeature;
struct StaticPages;
struct WorkshopsFeature;

/// One whole app, without its window. It owns the shell and the features, wires them together, and
/// runs their duties in order, frame by frame.
class Main {
 public:
  Main(const Platform& _platform, AppSettings _settings);
  ~Main();

  /// Runs one frame, with as much time passed as the platform's clock says.
  void Frame();

  /// Begins what must be done before the app ends. Run frames until the task is over.
  TaskHandle OnApplicationQuit();

 private:
  FrameClock clock;
  Scheduler scheduler{clock};
  std::unique_ptr<ShellServices> services;

 public:
  Shell& shell;

  // A feature may use those above it while it is being constructed, and all of them in `Wire`.
  const std::unique_ptr<StaticPages> staticPages;
  const std::unique_ptr<SceneFeature> scene;
  const std::unique_ptr<PlayFeature> play;
  const std::unique_ptr<CatalogueFeature> catalogue;
  const std::unique_ptr<WorkshopsFeature> workshops;
  const std::unique_ptr<FriendsFeature> friends;
  const std::unique_ptr<AccountsFeature> accounts;

 private:
  Task Start();
  Task Quit_Coroutine();
  /// Rebuilds the five list pages from the shared state, in a fixed order.
  void PopulateUI();
  void AdvanceClock();
  void Resume(double _secondsAway);
  void Update();

  std::unique_ptr<IdleWatch> idleWatch;
  double prevFrameTime;
  TaskScope tasks{scheduler};
};

}  // namespace piecemeal
