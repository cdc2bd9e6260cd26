#pragma once

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace piecemeal {

class InputFeed;
struct Shell;

/// The window of one app. It shows whatever layers the navigator holds, and reports input to the
/// platform. Destroy it before the shell and the pages.
class AppWindow {
 public:
  /// Throws when the layouts cannot be loaded, which means that a QML package is not installed.
  explicit AppWindow(Shell& _shell);
  ~AppWindow();

  /// Hidden until it is shown.
  QQuickWindow& Window() { return *window; }

 private:
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<InputFeed> inputFeed;
};

}  // namespace piecemeal
