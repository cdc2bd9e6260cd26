#pragma once

namespace piecemeal {

class Main;

/// The table and the controls around it.
struct SceneFeature {
  explicit SceneFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
  /// In the second frame of start-up.
  void Start();
  /// Once a frame, after everything else but the timed tasks.
  void Update();
};

}  // namespace piecemeal
