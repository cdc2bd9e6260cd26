#pragma once

#include <memory>
#include <optional>

#include "app/main_app.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_localization.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/input.h"
#include "platform/voice.h"
#include "shell/page_id.h"
#include "support/app/steered_http.h"
#include "support/app/steered_link.h"
#include "support/fake_device.h"
#include "support/recorded_sound.h"
#include "support/temp_folder.h"

namespace piecemeal {

/// One device with the whole app on it, and no window. `World` makes these and runs their frames.
class TestApp {
 public:
  TestApp(Clock& _clock, const QString& _baseUrl);
  ~TestApp();

  /// Starts the app on whatever the device holds. Set `device` and `settings` before.
  void Start();
  /// Ends it as a crash would: preferences that were not saved are lost.
  void Kill();
  bool IsRunning() const { return main != nullptr; }

  /// Only while it runs.
  Main& App() const { return *main; }
  Shell& GetShell() const { return main->shell; }
  Preferences& Prefs() { return *preferences; }
  int UserID() const;
  PageId CurrentPage() const;
  void GoTo(PageId _page) const;

  /// The text of a term, to compare with what is shown.
  QString Text(const QString& _term, const Substitutions& _substitutions = {}) const;
  /// What the dialog, or the banner, says; empty while it is not up.
  QString Dialog() const;
  QString Banner() const;
  /// Presses the dialog's left button, which is OK or Yes, and returns what it said.
  QString Agree() const;
  QString Decline() const;

  AppSettings settings;
  FakeDevice device;
  Input input;
  RecordedSound sound;
  SteeredHttp http;
  SteeredLink link;
  /// Set before the start, for a test that needs voice chat. It must outlive the running app.
  Voice* voice = nullptr;

 private:
  TempFolder folder;

 public:
  DesktopFiles files{folder / "files"};

 private:
  Clock& clock;
  std::optional<DesktopPreferences> preferences;
  std::optional<DesktopLocalization> localization;
  std::unique_ptr<Main> main;
};

}  // namespace piecemeal
