/*
 * Plays one person: looks controls up in what the desktop reports, and acts on them with pointer
 * and keys. The waiting steps funnel through `WaitUntil`, which polls a condition and throws
 * `Stuck` if the app has ended or the condition is not met in time. Actions on a control begin
 * with `WaitFor`, so a click goes to where the control has come to rest.
 */
#include "e2e/driver/player.h"

#include <QRegularExpression>

namespace piecemeal::e2e {
namespace {

// On a variable that both define, `_more` wins, so a caller can override what the desktop sets.
Environment Merged(Environment _variables, const Environment& _more) {
  _variables.insert(_more);
  return _variables;
}

}  // namespace

Player::Player(QString _name, const QDir& _home, const QString& _serverUrl,
               const Environment& _variables)
    : name(std::move(_name)),
      desktop(_home),
      app({PIECEMEAL_APP_PROGRAM, "--server", _serverUrl, "--verbose"},
          Merged(desktop.Variables(), _variables), _home.filePath("app.log")) {}

// A later match replaces an earlier one, as the top layer's controls are listed last.
std::optional<Control> Player::Find(const QString& _pattern, const QString& _role) {
  const QRegularExpression wanted(QRegularExpression::anchoredPattern(_pattern),
                                  QRegularExpression::DotMatchesEverythingOption);
  std::optional<Control> topmost;
  for (const Control& control : desktop.Controls()) {
    if (wanted.match(control.name).hasMatch() && (_role.isEmpty() || control.role == _role)) {
      topmost = control;
    }
  }
  return topmost;
}

// Two looks in a row must agree on name, role, bounds and checked state, so the first look alone
// is never enough.
Control Player::WaitFor(const QString& _pattern, const QString& _role) {
  std::optional<Control> seen;
  WaitUntil('"' + _pattern + '"', [&] {
    const std::optional<Control> before = std::exchange(seen, Find(_pattern, _role));
    return seen && seen == before;
  });
  return seen.value_or(Control{});
}

void Player::WaitUntilGone(const QString& _pattern) {
  WaitUntil('"' + _pattern + "\" to go", [&] { return !Sees(_pattern); });
}

// Counts over the whole log, not from the time of the call: to await a second occurrence, pass 2.
void Player::WaitForLog(const QString& _text, int _times) {
  WaitUntil('"' + _text + "\" in the log", [&] { return Log().count(_text) >= _times; });
}

void Player::WaitUntil(const QString& _what, const std::function<bool()>& _condition) {
  const bool ended = Poll([&] {
    if (!app.Running()) throw Stuck(name + "'s app ended before " + _what);
    return _condition();
  });
  if (ended) return;

  QStringList shown;
  for (const Control& control : desktop.Controls()) shown.append(control.name);
  throw Stuck(name + " waited in vain for " + _what + ". On show: " + shown.join(" | "));
}

void Player::Click(const QString& _pattern) { Click(WaitFor(_pattern, "push button")); }

// A click flips the box, so one that is already right must not be clicked.
void Player::Set(const QString& _pattern, bool _on) {
  const Control toggle = WaitFor(_pattern, "check box");
  if (toggle.checked != _on) Click(toggle);
  WaitUntil('"' + _pattern + "\" to switch",
            [&] { return WaitFor(_pattern, "check box").checked == _on; });
}

void Player::Enter(const QString& _fieldPattern, const QString& _text) {
  Click(WaitFor(_fieldPattern, "text"));
  desktop.PressKey("ctrl+a");
  desktop.Type(_text);
  desktop.PressKey("Return");
}

bool Player::Quit() {
  desktop.PressKey("alt+F4");
  return app.EndsCleanly();
}

void Player::Click(const Control& _control) const {
  desktop.MovePointer(_control.bounds.center());
  desktop.Click(Button::Left);
}

}  // namespace piecemeal::e2e
