#pragma once

#include <QObject>
#include <QSize>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

class Device;
class Preferences;

/// How many catalogue entries fit across a screen, and the pixels that a canvas unit then takes.
struct CanvasScale {
  int entriesAcross = 1;
  float scaleFactor = 1;
};

/// A `_dpi` of 0 means that the density is not known.
CanvasScale ChooseCanvasScale(QSize _screen, float _dpi);

/// The size of the window, the scale of what is laid out in it, and full screen. Sizes are in
/// device-independent pixels.
class ScreenLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(double scaleFactor READ ScaleFactor NOTIFY resolutionChanged)
  Q_PROPERTY(bool narrow READ IsNarrow NOTIFY resolutionChanged)
  Q_PROPERTY(QString adminInfoText READ AdminInfoText NOTIFY resolutionChanged)

 public:
  /// The density that defines a device-independent pixel.
  static constexpr int DPI = 96;

  ScreenLayout(Device& _device, Preferences& _preferences)
      : device(_device), preferences(_preferences) {}

  /// Once a frame, and whenever the window knows that its size has changed.
  Q_INVOKABLE void Update();

  /// What the user last chose; full screen until they have.
  bool PrefersFullScreen() const;
  /// Puts the window into that mode, before it is first shown.
  void ApplyStoredMode();
  /// Switches, and remembers the choice. A window takes two thirds of the display each way.
  void SetFullScreen(bool _fullScreen);

  int Width() const { return size.width(); }
  int Height() const { return size.height(); }
  double ScaleFactor() const { return scale.scaleFactor; }
  bool IsNarrow() const { return Width() < Height(); }
  QString AdminInfoText() const;

 signals:
  void resolutionChanged();

 private:
  Device& device;
  Preferences& preferences;
  QSize size{0, 0};
  CanvasScale scale;
};

}  // namespace piecemeal
