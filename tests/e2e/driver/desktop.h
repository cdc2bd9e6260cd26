#pragma once

#include <QDir>
#include <QImage>
#include <QPoint>
#include <optional>

#include "e2e/driver/child_process.h"
#include "e2e/driver/screen_reader.h"

namespace piecemeal::e2e {

enum class Button { Left = 1, Right = 3, WheelUp = 4, WheelDown = 5 };

/// One person's computer: a screen with a window manager, a pointer and a keyboard of its own.
/// Points are screen pixels from the top left.
class Desktop {
 public:
  static constexpr QSize SCREEN{1024, 640};

  /// Keeps its sockets and logs in `_home`, which must exist.
  explicit Desktop(const QDir& _home);

  /// What a program needs in order to run here.
  const Environment& Variables() const { return variables; }

  void MovePointer(QPoint _point) const;
  /// Presses the left button and moves on, in one go.
  void BeginDrag(QPoint _from, QPoint _to) const;
  void EndDrag() const;
  void Click(Button _button, int _times = 1) const;
  void Type(const QString& _text) const;
  /// A key or a chord by its X name, such as "Return" or "ctrl+a".
  void PressKey(const QString& _key) const;

  QImage Screenshot() const;
  std::vector<Control> Controls() const { return reader->Read(); }

 private:
  void Xdotool(const QStringList& _arguments) const;

  QDir home;
  Environment variables;
  std::optional<ChildProcess> screen;
  std::optional<ChildProcess> windowManager;
  std::optional<ChildProcess> sessionBus;
  std::optional<ScreenReader> reader;
};

}  // namespace piecemeal::e2e
