#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

/// The cover with a spinner that keeps the user out while a picture loads or uploads.
class ProgressOverlay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool active READ IsActive NOTIFY changed)
  Q_PROPERTY(bool autoSpin READ AutoSpin NOTIFY changed)
  Q_PROPERTY(double progress READ Progress NOTIFY changed)

 public:
  /// With the spinner turning by itself.
  void Show() { Set(true, true, 0); }
  /// With the spinner standing at `_progress`, from 0 to 1.
  void DisplayProgress(double _progress) { Set(true, false, _progress); }
  void Hide() { Set(false, autoSpin, progress); }

  bool IsActive() const { return active; }
  bool AutoSpin() const { return autoSpin; }
  double Progress() const { return progress; }

 signals:
  void changed();

 private:
  void Set(bool _active, bool _autoSpin, double _progress) {
    active = _active;
    autoSpin = _autoSpin;
    progress = _progress;
    emit changed();
  }

  bool active = false;
  bool autoSpin = true;
  double progress = 0;
};

}  // namespace piecemeal
