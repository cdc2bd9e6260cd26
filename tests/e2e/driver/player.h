#pragma once

#include <optional>

#include "e2e/driver/desktop.h"

namespace piecemeal::e2e {

/// A person with the real `piecemeal` on a desktop of their own. Controls are found by the text
/// that they show, and every step waits for what it needs or throws `Stuck`.
class Player {
 public:
  /// Starts the app for the first time, with `_home` as the home folder.
  Player(QString _name, const QDir& _home, const QString& _serverUrl,
         const Environment& _variables = {});

  const QString& Name() const { return name; }
  const Desktop& Screen() const { return desktop; }
  QString Log() const { return app.Log(); }

  /// The topmost text or control whose whole name matches the regular expression.
  std::optional<Control> Find(const QString& _pattern, const QString& _role = {});
  bool Sees(const QString& _pattern) { return Find(_pattern).has_value(); }
  /// Waits until it is on show and has stopped moving.
  Control WaitFor(const QString& _pattern, const QString& _role = {});
  void WaitUntilGone(const QString& _pattern);
  void WaitForLog(const QString& _text, int _times = 1);
  void WaitUntil(const QString& _what, const std::function<bool()>& _condition);

  void Click(const QString& _pattern);
  /// Switches a toggle, unless it is that way already.
  void Set(const QString& _pattern, bool _on);
  /// Replaces what is in a text field, and presses Return.
  void Enter(const QString& _fieldPattern, const QString& _text);

  /// Closes the window, and says whether the app ended well.
  bool Quit();
  void Kill() { app.Kill(); }
  void Relaunch() { app.Restart(); }

 private:
  void Click(const Control& _control) const;

  QString name;
  Desktop desktop;
  ChildProcess app;
};

}  // namespace piecemeal::e2e
