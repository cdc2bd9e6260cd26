#pragma once

#include <QDBusConnection>
#include <QRect>
#include <QString>
#include <vector>

namespace piecemeal::e2e {

/// A text or a control that is on show.
struct Control {
  QString name;
  /// As screen readers call it: "push button", "label", "text", "check box"…
  QString role;
  /// On the screen, from its top left.
  QRect bounds;
  bool checked = false;

  bool operator==(const Control&) const = default;
};

/// Reads a desktop's windows the way a blind player's screen reader does: over the accessibility
/// bus. It only looks; all input comes from the pointer and the keyboard.
class ScreenReader {
 public:
  explicit ScreenReader(const QString& _busAddress);
  ScreenReader(const ScreenReader&) = delete;
  ~ScreenReader();

  /// Everything on show that has a name. Of those equally deep, the top layer's come last.
  std::vector<Control> Read() const;

 private:
  QDBusConnection bus;
};

}  // namespace piecemeal::e2e
