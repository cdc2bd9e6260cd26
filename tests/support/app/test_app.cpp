/*
 * Builds a whole app from fake and steered parts and gives tests a short way to what its shell
 * shows. The constructor opens the preferences file in the temporary folder, so a test can change
 * preferences before `Start` hands the parts to a new `Main`. `Kill` destroys that `Main` but
 * leaves the folder, and the next `Start` goes on from there. The accessors that go through the
 * shell need a running app.
 */
#include "support/app/test_app.h"

#include <stdexcept>

#include "base/atomic_file.h"
#include "platform/platform.h"
#include "shell/navigator.h"
#include "shell/notification.h"
#include "shell/requestor.h"
#include "shell/state/account.h"

namespace piecemeal {

namespace {

constexpr auto PREFERENCES_FILE = "preferences.json";

}  // namespace

TestApp::TestApp(Clock& _clock, const QString& _baseUrl)
    : settings{.baseUrl = _baseUrl}, link(_clock), clock(_clock) {
  preferences.emplace(folder / PREFERENCES_FILE);
}

TestApp::~TestApp() = default;

void TestApp::Start() {
  // Clears a quit that an earlier run on this device asked for.
  device.quit = false;
  localization.emplace();
  main = std::make_unique<Main>(Platform{.clock = clock,
                                         .device = device,
                                         .files = files,
                                         .http = http,
                                         .input = input,
                                         .localization = *localization,
                                         .preferences = *preferences,
                                         .sound = sound,
                                         .tcp = link,
                                         .voice = voice},
                                settings);
}

void TestApp::Kill() {
  main.reset();
  // Read before the preferences object goes and written back after it, so that nothing written as
  // it is destroyed survives. If there is no file yet, `{}` is written.
  const std::string saved = ReadWholeFile(folder / PREFERENCES_FILE).value_or("{}");
  preferences.reset();
  if (const auto error = WriteFileAtomically(folder / PREFERENCES_FILE, saved)) {
    throw std::system_error(error);
  }
  preferences.emplace(folder / PREFERENCES_FILE);
}

int TestApp::UserID() const { return GetShell().account.userID; }

PageId TestApp::CurrentPage() const { return GetShell().navigator.CurrentPage(); }

void TestApp::GoTo(PageId _page) const { GetShell().navigator.NavigateToPage(_page); }

QString TestApp::Text(const QString& _term, const Substitutions& _substitutions) const {
  // A term that comes back unchanged counts as missing, so a misspelt one fails here instead of
  // being compared with itself.
  if (GetShell().Translate(_term) == _term) {
    throw std::logic_error("There is no text for " + _term.toStdString());
  }
  return GetShell().Translate(_term, _substitutions);
}

QString TestApp::Dialog() const {
  const Requestor& requestor = GetShell().requestor;
  return requestor.IsOpen() ? requestor.Text() : QString();
}

QString TestApp::Banner() const {
  const Notification& notification = GetShell().notification;
  return notification.IsActive() ? notification.GetText() : QString();
}

QString TestApp::Agree() const {
  // Read before the press, because `Dialog` returns an empty string once the dialog has closed.
  const QString text = Dialog();
  GetShell().requestor.LeftButtonPressed();
  return text;
}

QString TestApp::Decline() const {
  const QString text = Dialog();
  GetShell().requestor.RightButtonPressed();
  return text;
}

}  // namespace piecemeal
