/*
 * Starts the program: reads the command line and the settings, sets up the platform and runs the
 * app until it is told to quit. `main` does what has to come before the app, and Run builds the
 * objects that live as long as it does. A standard exception from loading or running ends in one
 * handler, which prints its message and returns a failure code.
 */
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <malloc.h>

#include "app/features/scene_feature.h"
#include "app/frame_loop.h"
#include "app/launch_settings.h"
#include "app/main_app.h"
#include "app/table_underlay.h"
#include "base/log.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_localization.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/desktop_sound.h"
#include "platform/desktop/desktop_tcp.h"
#include "platform/desktop/profile.h"
#include "platform/desktop/raw_mouse.h"
#include "platform/desktop/system_clock.h"
#include "platform/desktop/voice/desktop_voice.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "shell/screen_layout.h"
#include "shell/view/app_window.h"

namespace piecemeal {

namespace {

/// A software rasteriser allocates and frees megabytes every frame. Handing them back to the system
/// each time makes frames several times slower.
void KeepFreedMemory() {
  constexpr int MEGABYTE = 1 << 20;
  // Up to 256 MB may lie free at the top of the heap before any of it goes back to the system.
  mallopt(M_TRIM_THRESHOLD, 256 * MEGABYTE);
  // Blocks below 32 MB normally come from the heap and so profit from the line above. Larger ones
  // are mapped singly and go back when freed.
  mallopt(M_MMAP_THRESHOLD, 32 * MEGABYTE);
}

void Run(const AppSettings& _settings, const std::filesystem::path& _dataFolder) {
  const Profile profile(_dataFolder, _settings.baseUrl);
  // What the app borrows is declared before it. Locals are destroyed in reverse order, so the
  // platform outlives the app, and the app outlives the window and the table that refer to it.
  SystemClock clock;
  DesktopDevice device;
  DesktopFiles files(profile.filesFolder);
  DesktopHttp http;
  Input input;
  DesktopLocalization localization;
  DesktopPreferences preferences(profile.preferencesFile);
  DesktopSound sound;
  DesktopTcp tcp;
  DesktopVoice voice;

  Main app({.clock = clock,
            .device = device,
            .files = files,
            .http = http,
            .input = input,
            .localization = localization,
            .preferences = preferences,
            .sound = sound,
            .tcp = tcp,
            .voice = &voice},
           _settings);
  AppWindow window(app.shell);
  device.AttachWindow(&window.Window());
  RawMouse rawMouse(window.Window(), input);
  // Comes before the window is made visible, so the stored mode is applied before anything is on
  // screen.
  app.shell.screen.ApplyStoredMode();
  window.Window().setVisible(true);
  TableUnderlay table(window.Window(), app.shell.navigator, app.scene->table.scene);
  // Blocks until the app has quit. The table is updated after each frame, once the scene has had
  // its own update.
  FrameLoop(app, [&table] { table.Update(); }).Run();
}

}  // namespace

}  // namespace piecemeal

int main(int _argc, char** _argv) {
  using namespace piecemeal;

  CLI::App commandLine("Piecemeal: jigsaw puzzles that you solve together.", "piecemeal");
  std::string server;
  std::string data;
  bool verbose = false;
  commandLine.add_option("--server", server, "The server to play on")->type_name("URL");
  commandLine.add_option("--data", data, "Keep the settings and all data in this folder")
      ->type_name("DIR");
  commandLine.add_flag("--verbose", verbose, "Also log every event and every reply");
  // On `--help` or a wrong argument this macro returns from `main`, before the settings are read.
  CLI11_PARSE(commandLine, _argc, _argv);

  Log::SetVerbose(verbose);
  KeepFreedMemory();
  try {
    // Loaded before Qt starts, so a wrong setting ends the program without a display being opened.
    const AppSettings settings = LoadAppSettings(SettingsPath(data), server);
    // Has to outlive the windows, which holds because Run destroys its own before it returns. Qt
    // also keeps a reference to `_argc`.
    const QGuiApplication application(_argc, _argv);
    // Qt Quick settles on a graphics API with its first window, so the choice has to come before
    // Run creates one.
    TableView::ChooseGraphicsApi();
    Run(settings, DataFolder(data));
  } catch (const std::exception& error) {
    std::cerr << "piecemeal: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
