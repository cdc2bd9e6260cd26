#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "shell/gui_transition.h"
#include "shell/shell.h"

namespace piecemeal {

/// Teaches the gestures, at every puzzle until the user has once seen it to its end.
class Tutorial : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)
  Q_PROPERTY(int stepCount READ StepCount CONSTANT)
  Q_PROPERTY(int step READ CurStep NOTIFY stepChanged)
  Q_PROPERTY(QString term READ Term NOTIFY stepChanged)
  Q_PROPERTY(QString icon READ Icon NOTIFY stepChanged)

 public:
  explicit Tutorial(Shell& _shell);

  /// When a table is ready.
  void Init();
  /// Goes away without counting as seen.
  void ExitPuzzle();
  Q_INVOKABLE void OnClick_Advance();

  GUITransition* Transition() { return &transition; }
  static int StepCount();
  int CurStep() const { return curStep; }
  QString Term() const;
  QString Icon() const;

 signals:
  void stepChanged();

 private:
  void DisplayStep(int _step);
  Task Advance_Coroutine();

  Shell& shell;
  int curStep = 0;
  GUITransition transition;
  TaskHandle advancing;
  TaskScope tasks;
};

}  // namespace piecemeal
