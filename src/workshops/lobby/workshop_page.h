#pragma once

#include "play/chat/chat_panel.h"
#include "play/roster/player_list.h"
#include "play/voice/floor_control.h"
#include "shell/page.h"
#include "shell/requestor.h"
#include "workshops/breakouts/breakout_planner.h"
#include "workshops/breakouts/breakout_rooms.h"
#include "workshops/pictures/lobby_picture.h"
#include "workshops/pictures/picture_list.h"
#include "workshops/workshop_editor.h"

namespace piecemeal {

class Play;

/// The lobby, where a workshop's members meet. It keeps following the workshop while a breakout
/// hides it. Pictures and breakouts have classes of their own, which it owns.
class WorkshopPage : public Page, private RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString titleText MEMBER titleText NOTIFY changed)
  Q_PROPERTY(bool adminPanelShown MEMBER adminPanelShown NOTIFY changed)
  Q_PROPERTY(QString joinCodeText READ JoinCodeText NOTIFY changed)
  Q_PROPERTY(int memberCount READ MemberCount NOTIFY memberCountChanged)
  Q_PROPERTY(QString titleInput MEMBER titleInput NOTIFY titleInputChanged)
  Q_PROPERTY(QString messageInput MEMBER messageInput NOTIFY messageInputChanged)
  Q_PROPERTY(piecemeal::PictureList* pictures READ Pictures CONSTANT)
  Q_PROPERTY(piecemeal::LobbyPicture* lobbyPicture READ GetLobbyPicture CONSTANT)
  Q_PROPERTY(piecemeal::BreakoutPlanner* planner READ Planner CONSTANT)
  Q_PROPERTY(piecemeal::BreakoutRooms* rooms READ Rooms CONSTANT)
  Q_PROPERTY(piecemeal::PlayerList* workshopPlayerList READ WorkshopPlayerList CONSTANT)
  Q_PROPERTY(piecemeal::FloorControl* floor READ Floor CONSTANT)
  Q_PROPERTY(piecemeal::ChatPanel* chatPanel READ GetChatPanel CONSTANT)

 public:
  /// In 16-bit units.
  static constexpr int MAX_TITLE_LENGTH = 200;

  WorkshopPage(Shell& _shell, Play& _play, ChatPanel& _chatPanel);

  /// Sets the page up for the workshop that has just been entered.
  void Init();
  /// Drops the lists, and all that is under way, of the workshop that has just been left.
  void Clear();
  void RosterChanged();

  void OnClick_Back() override;

  // The host's controls.
  Q_INVOKABLE void OnEndEdit_Title();
  Q_INVOKABLE void OnClick_ResetWorkshop();
  Q_INVOKABLE void OnClick_SendMessageButton();
  Q_INVOKABLE void OnClick_MuteAllButton();
  Q_INVOKABLE void OnClick_UnmuteAllButton();
  Q_INVOKABLE void OnClick_LowerAllHandsButton();

  void ChangeTitleEventReceived(const Json& _eventNode);
  void MessageEventReceived(const Json& _eventNode);

  QString JoinCodeText() const;
  int MemberCount() const;
  PictureList* Pictures() { return &pictures; }
  LobbyPicture* GetLobbyPicture() { return &lobbyPicture; }
  BreakoutPlanner* Planner() { return &planner; }
  BreakoutRooms* Rooms() { return &rooms; }
  PlayerList* WorkshopPlayerList() const;
  FloorControl* Floor() const;
  ChatPanel* GetChatPanel() const { return &chatPanel; }

 signals:
  void changed();
  void memberCountChanged();
  void titleInputChanged();
  void messageInputChanged();
  /// The registry's record of the workshop has a new title.
  void recordChanged(const piecemeal::WorkshopRecord& _workshopRecord);

 private:
  enum RequestorTasks { EXIT_WORKSHOP, RESET_WORKSHOP };

  void OnEnable() override;
  void OnDisable() override;
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;
  Task Update_Coroutine();
  Task ResetWorkshop_Coroutine();
  void ShowTitle(const QString& _title);

  Play& play;
  ChatPanel& chatPanel;
  WorkshopEditor editor;

 public:
  QString titleText;
  bool adminPanelShown = false;
  QString titleInput;
  QString messageInput;

  PictureList pictures;
  LobbyPicture lobbyPicture;
  BreakoutPlanner planner;
  BreakoutRooms rooms;

 private:
  /// Unlike the page's own tasks, these go on while it is hidden.
  TaskScope requests;
};

}  // namespace piecemeal
