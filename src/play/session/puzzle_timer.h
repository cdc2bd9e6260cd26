#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include <QtQml/qqmlregistration.h>

#include "base/frame_clock.h"

namespace piecemeal {

class Options;

/// The time spent on the open puzzle. It runs from the first piece picked up until the last is
/// placed, whether or not the user has chosen to see it.
class PuzzleTimer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString text READ Text NOTIFY Changed)
  Q_PROPERTY(bool shown READ Shown NOTIFY Changed)

 public:
  PuzzleTimer(const FrameClock& _clock, const Options& _options);

  /// Stands still at `_elapsed_time` seconds.
  void Reset(double _elapsed_time);
  void Start() { timer_start_time = clock.Time() - elapsed_time; }
  void Stop() { timer_start_time.reset(); }
  /// Once a frame.
  void Update();

  double ElapsedTime() const { return elapsed_time; }
  /// Minutes and seconds: "7:05", "125:30".
  QString Text() const;
  bool Shown() const;

 signals:
  void Changed();

 private:
  void DisplayElapsedTime(double _elapsed_time);

  const FrameClock& clock;
  const Options& options;
  std::optional<double> timer_start_time;
  double elapsed_time = 0;
};

}  // namespace piecemeal
