#pragma once

#include <chrono>

#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_localization.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/input.h"
#include "shell/shell_services.h"
#include "support/app/scripted_tcp.h"
#include "support/app/steered_http.h"
#include "support/fake_device.h"
#include "support/recorded_sound.h"
#include "support/simulated_clock.h"
#include "support/temp_folder.h"

namespace piecemeal {

using namespace std::chrono_literals;

/// The shell and the link with no features above and no server behind: the test plays both. For
/// anything that the real server would do, use `World`.
struct BareShell {
  using Duration = std::chrono::duration<double>;
  static constexpr Duration FRAME = 50ms;

  explicit BareShell(AppSettings _settings = {.baseUrl = "http://127.0.0.1:1/"});

  void RunFor(Duration _duration);
  /// What the dialog says; empty while it is not up.
  QString Dialog() const;
  /// Opens the game link, and returns its far end with the handshake answered and forgotten.
  ScriptedTcp::Wire& Link();

  TempFolder folder;
  SimulatedClock clock;
  FakeDevice device;
  DesktopFiles files{folder / "files"};
  SteeredHttp http;
  Input input;
  DesktopLocalization localization;
  DesktopPreferences preferences{folder / "preferences.json"};
  RecordedSound sound;
  ScriptedTcp tcp;

  FrameClock frameClock;
  Scheduler scheduler{frameClock};
  ShellServices services;
  Shell& shell = services.shell;
  TaskScope tasks{scheduler};
};

}  // namespace piecemeal
