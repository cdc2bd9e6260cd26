#pragma once

#include <memory>

#include "play/scene/puzzle_scene.h"

namespace piecemeal {

class Main;
class PuzzlePage;

/// The table and the controls around it.
struct SceneFeature {
  explicit SceneFeature(Main& _main);
  ~SceneFeature();

  /// Makes the page, which also shows what belongs to the features built after this one.
  void Wire(Main& _main);
  /// In the second frame of start-up.
  void Start() { table.Initialize(); }
  /// Last in every frame, so that the scene shows what the timed tasks have moved.
  void Update() { table.Update(); }

  const std::unique_ptr<Physics> physics;
  PuzzleScene table;
  std::unique_ptr<PuzzlePage> page;
};

}  // namespace piecemeal
