/*
 * Owns the table and its panels, and passes on to them start-up, the frame update and the opening
 * and closing of a puzzle.
 */
#include "play/scene/puzzle_scene.h"

#include "platform/platform.h"
#include "shell/state/current.h"

namespace piecemeal {

// Members are built in the order of their declaration. The scene and the select mode have to come
// before the jigsaw, which takes references to them, and the jigsaw before the panels that are
// handed its quality, its grid or the jigsaw itself.
PuzzleScene::PuzzleScene(Shell& _shell, Physics& _physics)
    : selectMode(_shell),
      jigsaw(_shell, _physics, scene, selectMode),
      qualityMenu(jigsaw.quality, scene.graphics, _shell.scheduler),
      developerPanel(_shell, jigsaw),
      chatPanel(_shell),
      tutorial(_shell),
      infoPage(_shell, jigsaw.grid),
      shell(_shell) {}

void PuzzleScene::Initialize() {
  jigsaw.Initialize();
  jigsaw.quality.TurnOffGraphicsEffects();
}

void PuzzleScene::Update() {
  const Input& input = shell.platform.input;
  if (selectMode.IsPuzzlePageShown() &&
      (input.Pressed(MouseButton::Left) || !input.Touches().empty())) {
    shell.current.puzzleActiveTime = shell.clock.UnscaledTime();
  }
  jigsaw.Update();
  developerPanel.Update();
}

void PuzzleScene::PuzzleOpened() {
  // A workshop's conversation goes on in its breakout puzzles.
  if (!shell.current.workshop) chatPanel.ClearLog();
  tutorial.Init();
}

void PuzzleScene::PuzzleClosed() {
  jigsaw.CloseSortRequest();
  jigsaw.quality.TurnOffGraphicsEffects();
  qualityMenu.SetOpen(false);
  developerPanel.CloseAdminPanel();
  tutorial.ExitPuzzle();
}

}  // namespace piecemeal
