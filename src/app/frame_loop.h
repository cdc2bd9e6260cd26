#pragma once

#include <QTimer>

namespace piecemeal {

class Main;

/// Runs an app's frames from Qt's event loop, at the rate that the app aims for.
class FrameLoop {
 public:
  explicit FrameLoop(Main& _main);

  /// Returns when the app has been told to quit, by the user or by a signal, and has finished.
  void Run();

 private:
  void RunFrame();

  Main& main;
  QTimer timer;
};

}  // namespace piecemeal
