#pragma once

#include <QTimer>
#include <functional>

namespace piecemeal {

class Main;

/// Runs an app's frames from Qt's event loop, at the rate that the app aims for.
class FrameLoop {
 public:
  FrameLoop(Main& _main, std::function<void()> _afterFrame);

  /// Returns when the app has been told to quit, by the user or by a signal, and has finished.
  void Run();

 private:
  void RunFrame();

  Main& main;
  std::function<void()> afterFrame;
  QTimer timer;
};

}  // namespace piecemeal
