#pragma once

#include <QObject>
#include <QUrl>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"
#include "shell/shell.h"

namespace piecemeal {

/// Something that fills the window and can be shown and hidden: a page, or an overlay such as the
/// splash. The class holds the state and the rules. Its layout, a QML file whose root declares
/// `required property ThatClass page`, only binds to it.
class Layer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QUrl layout MEMBER layout CONSTANT)
  Q_PROPERTY(bool active READ IsActive NOTIFY activeChanged)
  Q_PROPERTY(double opacity READ Opacity NOTIFY opacityChanged)
  Q_PROPERTY(int z READ Z NOTIFY zChanged)

 public:
  Layer(Shell& _shell, QUrl _layout);

  bool IsActive() const { return active; }
  /// Shows or hides it, and runs the steps below when that is a change.
  void SetActive(bool _active);

  double Opacity() const { return opacity; }
  void SetOpacity(double _opacity);
  int Z() const { return z; }
  void SetZ(int _z);

 signals:
  void activeChanged();
  void opacityChanged();
  void zChanged();

 protected:
  /// Runs each time it is shown.
  virtual void OnEnable() {}
  /// Runs the first time it is shown, after `OnEnable`.
  virtual void Start() {}
  /// Runs each time it is hidden, after its tasks have ended.
  virtual void OnDisable() {}

  Shell& shell;
  /// These end when the layer is hidden. Keep a scope of your own for those that must not.
  TaskScope tasks;

 private:
  QUrl layout;
  bool active = false;
  bool started = false;
  double opacity = 1;
  int z = 0;
};

}  // namespace piecemeal
