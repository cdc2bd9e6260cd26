#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"

namespace piecemeal {

/// The fade and scale of a pop-up. Its layout binds `visible`, `opacity` and `scale` to this.
class GUITransition : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool active READ IsActive NOTIFY activeChanged)
  Q_PROPERTY(double alpha READ GetAlpha NOTIFY stateChanged)
  Q_PROPERTY(double scale READ GetScale NOTIFY stateChanged)

 public:
  enum class Type { Linear, Smooth };

  static constexpr double DEFAULT_DURATION = 0.2;
  /// In place of a duration: the one that was used last.
  static constexpr double SAME_DURATION = -1;

  /// With `_pickUpWhereInterrupted`, a tween that replaces another starts from where that one was.
  explicit GUITransition(Scheduler& _scheduler, bool _pickUpWhereInterrupted = false);

  /// Shows the pop-up at its start opacity now, and tweens after `_delay` on the unscaled clock.
  void StartTransition(double _startAlpha, double _endAlpha, double _startScale, double _endScale,
                       bool _deactivateAfterTransition, double _delay = 0,
                       double _duration = SAME_DURATION, Type _type = Type::Linear);
  void FadeIn() { StartTransition(0, 1, 1, 1, false); }
  /// Hides the pop-up at the end. Does nothing while it is hidden.
  void FadeOut();
  /// Jumps to the end of the running tween.
  void EndTransition();

  void SetState(double _alpha, double _scale);
  void SetActive(bool _active);

  bool IsActive() const { return active; }
  double GetAlpha() const { return alpha; }
  double GetScale() const { return scale; }

 signals:
  void activeChanged();
  void stateChanged();

 private:
  Task Tween(double _startAlpha, double _startScale, double _startTime, Type _type);

  bool pickUpWhereInterrupted;
  double transitionDuration = DEFAULT_DURATION;
  bool active = false;
  double alpha = 0;
  double scale = 1;
  double endAlpha = 0;
  double endScale = 1;
  bool deactivateAfterTransition = false;
  TaskHandle tween;
  TaskScope tasks;
};

}  // namespace piecemeal
