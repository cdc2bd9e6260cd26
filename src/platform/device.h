#pragma once

#include <QLocale>
#include <QSize>
#include <QString>

namespace piecemeal {

/// What the app knows of the machine, and asks of its desktop.
class Device {
 public:
  virtual ~Device() = default;

  /// An identifier that only this device knows, or "n/a".
  virtual QString UniqueIdentifier() const = 0;
  virtual QString Model() const = 0;
  virtual QString OperatingSystem() const = 0;
  virtual int MemoryMegabytes() const = 0;
  virtual QLocale SystemLocale() const = 0;

  /// The app's window and the display that it is on, in device-independent pixels.
  virtual QSize ScreenSize() const = 0;
  virtual QSize DisplaySize() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen(bool _fullScreen) = 0;
  virtual void SetWindowSize(QSize _size) = 0;
  /// Keeps the screen from sleeping, or goes back to the system's setting.
  virtual void KeepAwake(bool _awake) = 0;

  /// True once after each time the system slept. That is a desktop's only pause: a window that
  /// merely loses the focus plays on.
  virtual bool TakeWasSuspended() = 0;

  virtual void CopyToClipboard(const QString& _text) = 0;
  /// Opens an http, https or mailto address in the user's own program, and refuses any other.
  virtual void OpenUrl(const QString& _url) = 0;
  virtual void Quit() = 0;
};

}  // namespace piecemeal
