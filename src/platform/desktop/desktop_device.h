#pragma once

#include <QPointer>
#include <QWindow>
#include <optional>

#include "platform/device.h"

namespace piecemeal {

class DesktopDevice : public Device {
 public:
  DesktopDevice();

  /// Names the app's window. Until then the screen has no size.
  void AttachWindow(QWindow* _window) { window = _window; }

  /// A desktop has none: every local user and program can read the machine id.
  QString UniqueIdentifier() const override { return "n/a"; }
  QString Model() const override;
  QString OperatingSystem() const override;
  int MemoryMegabytes() const override;
  QLocale SystemLocale() const override;

  QSize ScreenSize() const override;
  QSize DisplaySize() const override;
  bool IsFullScreen() const override;
  void SetFullScreen(bool _fullScreen) override;
  void SetWindowSize(QSize _size) override;
  void KeepAwake(bool _awake) override;
  bool TakeWasSuspended() override;

  void CopyToClipboard(const QString& _text) override;
  void OpenUrl(const QString& _url) override;
  void Quit() override;

 private:
  QPointer<QWindow> window;
  double secondsAsleep;
  /// The screen saver's receipt for keeping awake.
  std::optional<unsigned> inhibition;
};

}  // namespace piecemeal
