#pragma once

#include "play/chat/chat_panel.h"
#include "play/page/info_page.h"
#include "play/page/tutorial.h"
#include "play/scene/developer_panel.h"
#include "play/scene/qor_jigsaw.h"
#include "play/scene/quality_menu.h"
#include "play/scene/select_mode.h"

namespace piecemeal {

/// The table and the panels around it. None of them knows how a puzzle is joined, saved or relayed.
class PuzzleScene {
 public:
  PuzzleScene(Shell& _shell, Physics& _physics);

  /// Once, at start-up.
  void Initialize();
  /// Once a frame, after the timed tasks.
  void Update();

  /// A puzzle's table is ready, and its page is about to show.
  void PuzzleOpened();
  void PuzzleClosed();

  /// What the renderer draws.
  Scene scene;
  SelectMode selectMode;
  QorJigsaw jigsaw;
  QualityMenu qualityMenu;
  DeveloperPanel developerPanel;
  ChatPanel chatPanel;
  Tutorial tutorial;
  InfoPage infoPage;

 private:
  Shell& shell;
};

}  // namespace piecemeal
