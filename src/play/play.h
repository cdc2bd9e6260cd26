#pragma once

#include <QObject>

#include "play/relay/piece_relay.h"
#include "play/roster/player_list.h"
#include "play/roster/player_removal.h"
#include "play/roster/roster.h"
#include "play/session/current_puzzle.h"
#include "play/session/entry_flows.h"
#include "play/session/finished_panel.h"
#include "play/session/puzzle_join.h"
#include "play/session/puzzle_saver.h"
#include "play/session/puzzle_session.h"
#include "play/session/puzzle_timer.h"
#include "play/voice/ctxt_menu.h"
#include "play/voice/floor_control.h"
#include "play/voice/voice_chat.h"

namespace piecemeal {

class PuzzleScene;

/// Owns what turns a table into a shared puzzle, and connects those parts to the table, to each
/// other and to the shell. Pages include the header of the one part that they need.
class Play : public QObject {
 public:
  Play(Shell& _shell, PuzzleScene& _scene);

  /// Once a frame, after the events have been handled.
  void Update();
  /// Leaves the open puzzle as the app ends. The task lasts until every save has been answered.
  TaskHandle Quit();

  CurrentPuzzle current;
  /// The name tags over the table, and those in the workshop lobby.
  PlayerList playerList;
  PlayerList workshopPlayerList;
  Roster roster;
  PlayerRemoval removal;
  PuzzleTimer timer;
  FinishedPanel finishedPanel;
  PieceRelay relay;
  PuzzleSaver saver;
  PuzzleSession session;
  PuzzleJoin join;
  EntryFlows entry;
  VoiceChat voice;
  FloorControl floor;
  CtxtMenu ctxtMenu;

 private:
  void ConnectTable(PuzzleScene& _scene);
  void ConnectShell(Shell& _shell);
  void ConnectVoice();
  Task AwaitSaves();

  TaskScope tasks;
};

}  // namespace piecemeal
