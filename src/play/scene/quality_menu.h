#pragma once

#include <QObject>
#include <QStringList>

#include <QtQml/qqmlregistration.h>

#include "shell/gui_transition.h"

namespace piecemeal {

class Quality;
struct GraphicsSettings;

/// Lets the player take the graphics out of the hands of the frame rate: everything on, or
/// everything but one thing.
class QualityMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QStringList options READ Options CONSTANT)
  Q_PROPERTY(int choice MEMBER choice NOTIFY changed)
  Q_PROPERTY(bool open READ IsOpen WRITE SetOpen NOTIFY changed)
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)

 public:
  QualityMenu(Quality& _quality, GraphicsSettings& _graphics, Scheduler& _scheduler)
      : quality(_quality), graphics(_graphics), transition(_scheduler, true) {}

  static QStringList Options();
  Q_INVOKABLE void OnChange_Quality(int _choice);

  bool IsOpen() const { return open; }
  void SetOpen(bool _open);
  GUITransition* Transition() { return &transition; }

 signals:
  void changed();

 private:
  Quality& quality;
  GraphicsSettings& graphics;
  int choice = 0;
  bool open = false;
  GUITransition transition;
};

}  // namespace piecemeal
