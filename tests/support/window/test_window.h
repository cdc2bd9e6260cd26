#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

#include "support/app/world.h"

class QPointingDevice;
class QQuickItem;
class QQuickWindow;

namespace piecemeal {

class AppWindow;

/// Opens the real window on a running `TestApp`, and works it as a user would. Things go by their
/// accessible names, which for most are their texts. Every action is followed by enough frames for
/// the fades to end. Close it before the app ends.
class TestWindow {
 public:
  static constexpr QSize WIDE{1280, 720};
  static constexpr QSize NARROW{360, 640};

  TestWindow(World& _world, TestApp& _app, QSize _size = WIDE);
  ~TestWindow();

  void Resize(QSize _size);
  /// Lets the app and the layouts catch up.
  void Settle();

  /// The frontmost visible item of that name, or null.
  QQuickItem* Find(const QString& _name) const;
  bool Shows(const QString& _name) const { return Find(_name) != nullptr; }
  /// The name of whatever has the keyboard.
  QString Focused() const;

  /// Scrolls to it if need be. Throws when there is no such thing.
  void Click(const QString& _name);
  void Click(QPoint _point);
  void Press(Qt::Key _key, Qt::KeyboardModifiers _modifiers = {});
  void Type(const QString& _text);

  /// Puts fingers on a touch screen, rests them for a while, slides them and lifts them.
  struct Stroke {
    QPoint from;
    QPoint to = from;
  };
  void Touch(const std::vector<Stroke>& _fingers, std::chrono::milliseconds _rest = {});
  void Tap(const QString& _name);

  /// Saves a picture into the folder that PIECEMEAL_SCREENSHOTS names, if it names one.
  void Screenshot(const QString& _name);
  /// What the layouts have complained of: broken bindings, missing files and the like.
  const QStringList& Warnings() const { return warnings; }
  QQuickWindow& Window() const;

 private:
  QPoint Reach(const QString& _name);

  World& world;
  TestApp& app;
  QStringList warnings;
  std::unique_ptr<QPointingDevice> touchScreen;
  std::unique_ptr<AppWindow> window;
};

}  // namespace piecemeal
