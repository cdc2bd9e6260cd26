/*
 * Answers the app's questions about the device from plain fields and records its requests in the
 * same way. Some fields serve both directions: a size or full-screen state that the app sets is
 * what it reads back next.
 */
#pragma once

#include <QStringList>
#include <utility>

#include "platform/device.h"

namespace piecemeal {

/// A desktop whose facts a test sets, and whose requests it reads.
struct FakeDevice : Device {
  QString UniqueIdentifier() const override { return uniqueIdentifier; }
  QString Model() const override { return "Test bench"; }
  QString OperatingSystem() const override { return "Linux"; }
  int MemoryMegabytes() const override { return memoryMegabytes; }
  QLocale SystemLocale() const override { return systemLocale; }
  QSize ScreenSize() const override { return screenSize; }
  QSize DisplaySize() const override { return displaySize; }
  bool IsFullScreen() const override { return fullScreen; }
  void SetFullScreen(bool _fullScreen) override { fullScreen = _fullScreen; }
  // There is no window, so the requested size becomes the screen size at once; `displaySize` stays
  // as it is.
  void SetWindowSize(QSize _size) override { screenSize = _size; }
  void KeepAwake(bool _awake) override { keptAwake = _awake; }
  // Reports a suspension once: the test sets the flag, and the first call clears it.
  bool TakeWasSuspended() override { return std::exchange(wasSuspended, false); }
  void CopyToClipboard(const QString& _text) override { clipboard = _text; }
  void OpenUrl(const QString& _url) override { openedUrls << _url; }
  void Quit() override { quit = true; }

  QString uniqueIdentifier = "n/a";
  int memoryMegabytes = 8192;
  QLocale systemLocale{QLocale::English};
  QSize screenSize{1280, 720};
  QSize displaySize{1920, 1080};
  bool fullScreen = false;
  bool keptAwake = false;
  bool wasSuspended = false;
  QString clipboard;
  QStringList openedUrls;
  // Stays set until the test or `TestApp::Start` clears it.
  bool quit = false;
};

}  // namespace piecemeal
