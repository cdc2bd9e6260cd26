#pragma once

#include "play/chat/chat_panel.h"
#include "play/page/tutorial.h"
#include "play/roster/player_list.h"
#include "play/scene/developer_panel.h"
#include "play/scene/quality_menu.h"
#include "play/scene/select_mode.h"
#include "play/scene/sort_menu.h"
#include "play/scene/success_display.h"
#include "play/session/finished_panel.h"
#include "play/session/puzzle_timer.h"
#include "play/voice/floor_control.h"
#include "shell/page.h"

namespace piecemeal {

class Play;
class PuzzleScene;

/// The controls that lie over the table. Most have a class of their own, which this page only hands
/// to the layout.
class PuzzlePage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::SelectMode* selectMode MEMBER selectMode CONSTANT)
  Q_PROPERTY(piecemeal::SortMenu* sortMenu MEMBER sortMenu CONSTANT)
  Q_PROPERTY(piecemeal::SuccessDisplay* successDisplay MEMBER successDisplay CONSTANT)
  Q_PROPERTY(piecemeal::QualityMenu* qualityMenu MEMBER qualityMenu CONSTANT)
  Q_PROPERTY(piecemeal::DeveloperPanel* developerPanel MEMBER developerPanel CONSTANT)
  Q_PROPERTY(piecemeal::ChatPanel* chatPanel MEMBER chatPanel CONSTANT)
  Q_PROPERTY(piecemeal::Tutorial* tutorial MEMBER tutorial CONSTANT)
  Q_PROPERTY(piecemeal::PlayerList* playerList MEMBER playerList CONSTANT)
  Q_PROPERTY(piecemeal::PuzzleTimer* timer MEMBER timer CONSTANT)
  Q_PROPERTY(piecemeal::FinishedPanel* finishedPanel MEMBER finishedPanel CONSTANT)
  Q_PROPERTY(piecemeal::FloorControl* floor MEMBER floor CONSTANT)
  Q_PROPERTY(QString numMembersText READ NumMembersText NOTIFY companyChanged)
  Q_PROPERTY(bool chatButtonShown READ ChatButtonShown NOTIFY companyChanged)

 public:
  PuzzlePage(Shell& _shell, PuzzleScene& _table, Play& _play);

  /// Leaves the puzzle.
  void OnClick_Back() override;
  Q_INVOKABLE void OnClick_Friends();
  Q_INVOKABLE void OnClick_Info();
  Q_INVOKABLE void OnClick_Help();

  /// Empty for a player who is alone.
  QString NumMembersText() const;
  /// While there is someone to talk to or something to read, and so that an open chat can be
  /// closed.
  bool ChatButtonShown() const;

 signals:
  void companyChanged();

 private:
  void OnEnable() override { emit companyChanged(); }

  SelectMode* selectMode;
  SortMenu* sortMenu;
  SuccessDisplay* successDisplay;
  QualityMenu* qualityMenu;
  DeveloperPanel* developerPanel;
  ChatPanel* chatPanel;
  Tutorial* tutorial;
  PlayerList* playerList;
  PuzzleTimer* timer;
  FinishedPanel* finishedPanel;
  FloorControl* floor;
};

}  // namespace piecemeal
