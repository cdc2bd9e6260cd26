/*
 * Reports facts about the machine and carries out window, wake, clipboard and link requests
 * through Qt, D-Bus and sysconf. The window methods go through `window`, which is null until one
 * is attached and again once it is destroyed; they then report nothing or do nothing. `inhibition`
 * and `secondsAsleep` carry state from one call to the next.
 */
#include "platform/desktop/desktop_device.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusReply>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <utility>

#include <unistd.h>

#include "base/log.h"
#include "platform/desktop/system_clock.h"

namespace piecemeal {
namespace {

// Blocks the caller for at most 250 ms. Without a screen saver service the reply is an error
// message.
QDBusMessage CallScreenSaver(const QString& _method, const QVariantList& _arguments) {
  constexpr int TIMEOUT_MILLISECONDS = 250;
  const QString service = "org.freedesktop.ScreenSaver";
  auto call =
      QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, _method);
  call.setArguments(_arguments);
  return QDBusConnection::sessionBus().call(call, QDBus::Block, TIMEOUT_MILLISECONDS);
}

}  // namespace

DesktopDevice::DesktopDevice() : secondsAsleep(SystemClock::SecondsAsleep()) {}

QString DesktopDevice::Model() const { return "Desktop " + QSysInfo::currentCpuArchitecture(); }

QString DesktopDevice::OperatingSystem() const { return QSysInfo::prettyProductName(); }

int DesktopDevice::MemoryMegabytes() const {
  // Pages times bytes per page, shifted down to mebibytes: 4,194,304 pages of 4096 bytes give
  // 16384.
  return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

QLocale DesktopDevice::SystemLocale() const {
  return QLocale(QLocale::system().uiLanguages().value(0));
}

QSize DesktopDevice::ScreenSize() const { return window ? window->size() : QSize(0, 0); }

QSize DesktopDevice::DisplaySize() const { return window ? window->screen()->size() : QSize(0, 0); }

bool DesktopDevice::IsFullScreen() const {
  return window && window->visibility() == QWindow::FullScreen;
}

void DesktopDevice::SetFullScreen(bool _fullScreen) {
  // A maximized window already counts as not full screen, so passing false leaves it maximized.
  if (!window || _fullScreen == IsFullScreen()) return;
  window->setVisibility(_fullScreen ? QWindow::FullScreen : QWindow::Windowed);
}

void DesktopDevice::SetWindowSize(QSize _size) {
  if (window) window->resize(_size);
}

void DesktopDevice::KeepAwake(bool _awake) {
  if (_awake && !inhibition) {
    const QDBusReply<unsigned> reply = CallScreenSaver("Inhibit", {"Piecemeal", "In a workshop"});
    // A failed request leaves `inhibition` empty, so the next call with true asks again.
    if (reply.isValid()) inhibition = reply.value();
  } else if (!_awake && inhibition) {
    CallScreenSaver("UnInhibit", {*inhibition});
    inhibition.reset();
  }
}

bool DesktopDevice::TakeWasSuspended() {
  // The two clocks are read one after the other, so their difference jitters.
  constexpr double SHORTEST_SLEEP = 1.0;
  // The new reading replaces the old one, so a sleep is reported once: going from 100 to 130 gives
  // true, and the next call compares with 130.
  const double before = std::exchange(secondsAsleep, SystemClock::SecondsAsleep());
  return secondsAsleep - before > SHORTEST_SLEEP;
}

void DesktopDevice::CopyToClipboard(const QString& _text) {
  QGuiApplication::clipboard()->setText(_text);
}

void DesktopDevice::OpenUrl(const QString& _url) {
  const QUrl url(_url);
  if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme())) {
    Log::Warning("Refused to open '{}', which is no web or mail address.", _url);
    return;
  }
  if (!QDesktopServices::openUrl(url)) Log::Warning("No program could open '{}'.", _url);
}

void DesktopDevice::Quit() { QCoreApplication::quit(); }

}  // namespace piecemeal
