#pragma once

#include <QObject>
#include <functional>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"

namespace piecemeal {

struct Scene;

/// The reward for the last piece: the seams melt into the whole picture, which then swells while
/// its title appears.
class SuccessDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString title READ Title NOTIFY Changed)
  Q_PROPERTY(float titleAlpha READ TitleAlpha NOTIFY Changed)

 public:
  static constexpr float FINISHED_IMAGE_SCALE = 0.985F;

  SuccessDisplay(Scene& _scene, Scheduler& _scheduler) : scene(_scene), tasks(_scheduler) {}

  /// Takes the picture and the title away, even half way through the display.
  void Hide();
  /// `_onBegin` runs after the pause in which the last piece settles.
  void DisplaySuccess(std::function<void()> _onBegin);

  const QString& Title() const { return title; }
  void SetTitle(const QString& _title);
  float TitleAlpha() const { return titleAlpha; }

 signals:
  void Changed();

 private:
  Task DisplaySuccess_Coroutine(std::function<void()> _onBegin);
  /// Calls `_step` once a frame with the share of the time that has passed, while that is at most
  /// 1. It ends at the first frame after, leaving what the last call set.
  Task Animate(double _seconds, std::function<void(float)> _step);
  void SetTitleAlpha(float _alpha);

  Scene& scene;
  QString title;
  float titleAlpha = 0;
  TaskScope tasks;
};

}  // namespace piecemeal
