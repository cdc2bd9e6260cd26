#pragma once

#include <memory>

#include "play/scene/puzzle_scene.h"

namespace piecemeal {

class Main;

/// The table and the controls around it.
struct SceneFeature {
  explicit SceneFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
  /// In the second frame of start-up.
  void Start() { table.Initialize(); }
  /// Last in every frame, so that the scene shows what the timed tasks have moved.
  void Update() { table.Update(); }

  const std::unique_ptr<Physics> physics;
  PuzzleScene table;
};

}  // namespace piecemeal
