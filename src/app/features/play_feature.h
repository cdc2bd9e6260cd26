#pragma once

#include "base/task.h"

namespace piecemeal {

class Main;

/// Playing together: joining and leaving, the relay, saving, the roster and the chat.
struct PlayFeature {
  explicit PlayFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
  /// Once a frame, after the events have been handled.
  void Update();
  /// Begins the last save of an open puzzle, as the app ends.
  TaskHandle Quit();
};

}  // namespace piecemeal
