/*
 * Runs the lobby screen for shell.current.workshop, which may be null when a method is called.
 * Init() clears what the last workshop left, then fills the title, the host's lists and the lobby
 * picture from the new one. The host's edits go out through the one editor that the pictures,
 * planner and rooms also use, and the methods ending in EventReceived put incoming values on the
 * page. QML reads it all through properties, so a change shows only once the matching signal has
 * been emitted.
 */
#include "workshops/lobby/workshop_page.h"

#include "base/log.h"
#include "play/play.h"
#include "records/registry.h"
#include "shell/language.h"
#include "shell/news.h"
#include "shell/notification.h"
#include "shell/state/account.h"

namespace piecemeal {

WorkshopPage::WorkshopPage(Shell& _shell, Play& _play, ChatPanel& _chatPanel)
    : Page(_shell, PageId::Workshop, QUrl("qrc:/Piecemeal/Workshops/LobbyView.qml")),
      play(_play),
      chatPanel(_chatPanel),
      editor(_shell),
      pictures(_shell, editor),
      lobbyPicture(_shell),
      planner(_shell, editor),
      rooms(_shell, editor, _play.entry),
      requests(_shell.scheduler) {
  connect(&planner, &BreakoutPlanner::joinClicked, &rooms, &BreakoutRooms::JoinBreakout);
  connect(&rooms, &BreakoutRooms::progressReported, &planner, &BreakoutPlanner::UpdateBreakoutRows);
  // The join code's text is translated, so a new language has to make QML read it again.
  connect(&shell.language, &Language::languageChanged, this, &WorkshopPage::changed);
}

void WorkshopPage::Init() {
  const WorkshopRef workshop = shell.current.workshop;
  if (!workshop) {
    Log::Error("ERROR: WorkshopPage Init() called with workshop set to null.");
    return;
  }
  Clear();
  // Must be set before ShowTitle(), because the changed signal emitted there is also the one that
  // announces adminPanelShown.
  adminPanelShown = workshop->host == shell.account.userID;
  ShowTitle(workshop->title);
  if (adminPanelShown) {
    pictures.Init(*workshop);
    planner.Init(workshop);
  }
  emit rooms.changed();
  play.voice.UpdateChatState();
  lobbyPicture.ShowLobbyImage(workshop->cur_image_url);
  chatPanel.ClearLog();
}

void WorkshopPage::Clear() {
  pictures.Clear();
  planner.Clear();
  lobbyPicture.ShowLobbyImage({});
}

void WorkshopPage::RosterChanged() {
  planner.UpdateMembersList();
  emit memberCountChanged();
}

void WorkshopPage::OnEnable() { tasks.Start(Update_Coroutine()); }

void WorkshopPage::OnDisable() { pictures.CancelUpload(); }

// The loop has no exit of its own. It ends with the page's tasks when the page is hidden, so
// OnEnable() starts it afresh at each showing.
Task WorkshopPage::Update_Coroutine() {
  while (true) {
    co_await NextFrame();
    lobbyPicture.Update();
  }
}

void WorkshopPage::OnClick_Back() {
  shell.requestor.Confirm(EXIT_WORKSHOP, 0, this,
                          shell.Translate("Messages/confirm_leave_workshop"));
}

void WorkshopPage::OnClick_ResetWorkshop() {
  shell.requestor.Confirm(RESET_WORKSHOP, 0, this,
                          shell.Translate("Messages/confirm_reset_workshop"));
}

void WorkshopPage::RequestorResponse(int _task, int /*_data*/, RequestorButton _result) {
  if (_result != RequestorButton::LeftButton) return;
  if (_task == EXIT_WORKSHOP) {
    emit shell.news.exitWorkshopRequested();
  } else {
    // Started in requests and not in tasks, so that hiding the page while the reply is awaited
    // does not lose the new join code.
    requests.Start(ResetWorkshop_Coroutine());
  }
}

Task WorkshopPage::ResetWorkshop_Coroutine() {
  const std::optional<QString> code = co_await editor.ResetWorkshop();
  if (!code) co_return;
  shell.current.workshop->join_code = *code;
  emit changed();
}

void WorkshopPage::OnEndEdit_Title() {
  const WorkshopRef& workshop = shell.current.workshop;
  const QString title = titleInput.trimmed();
  if (!workshop || title == workshop->title) return;

  // The trimmed text is what is measured: 200 units pass, 201 do not, and a character stored as a
  // surrogate pair takes two. A refused title gives way to the stored one in the input field too.
  if (title.isEmpty() || title.size() > MAX_TITLE_LENGTH) {
    ShowTitle(workshop->title);
  } else {
    // Neither titleText nor the workshop's title changes here. ChangeTitleEventReceived() sets
    // both, and reads the same "title" key that is written here.
    editor.ModifyAndAnnounce("modify_title", WorkshopEditor::NO_VALUE, title,
                             JsonWriter("workshop_change_title").Text("title", title));
  }
}

void WorkshopPage::ChangeTitleEventReceived(const Json& _eventNode) {
  const QString title = _eventNode["title"].Text();
  if (const WorkshopRef& workshop = shell.current.workshop) {
    workshop->title = title;
    // The registry holds a title of its own for the workshop, and may have no record of it, in
    // which case recordChanged is not emitted.
    if (WorkshopRecord* record = shell.registry.GetWorkshopRecord(workshop->id)) {
      record->title = title;
      emit recordChanged(*record);
    }
  }
  ShowTitle(title);
}

void WorkshopPage::ShowTitle(const QString& _title) {
  titleText = titleInput = _title;
  emit changed();
  emit titleInputChanged();
}

void WorkshopPage::OnClick_SendMessageButton() {
  if (messageInput.isEmpty()) return;
  editor.Announce(JsonWriter("workshop_message").Text("message", messageInput));
  // Changing a MEMBER property from C++ emits nothing by itself. Without the signal below, the
  // sent text would stay in the field.
  messageInput.clear();
  emit messageInputChanged();
}

void WorkshopPage::MessageEventReceived(const Json& _eventNode) {
  shell.notification.ShowNotification(_eventNode["message"].Text());
}

void WorkshopPage::OnClick_MuteAllButton() {
  play.floor.SendToEverybody(FloorControl::Command::Mute);
}

void WorkshopPage::OnClick_UnmuteAllButton() {
  play.floor.SendToEverybody(FloorControl::Command::Unmute);
}

void WorkshopPage::OnClick_LowerAllHandsButton() {
  play.floor.SendToEverybody(FloorControl::Command::LowerHand);
}

QString WorkshopPage::JoinCodeText() const {
  const WorkshopRef& workshop = shell.current.workshop;
  // A code stored as "AB12" is shown as "ab12", while the stored one keeps its case.
  return workshop ? shell.Translate("General/join_code", {{"code", workshop->join_code.toLower()}})
                  : QString();
}

int WorkshopPage::MemberCount() const {
  return static_cast<int>(shell.current.workshop_member_info_list.size());
}

PlayerList* WorkshopPage::WorkshopPlayerList() const { return &play.workshopPlayerList; }

FloorControl* WorkshopPage::Floor() const { return &play.floor; }

}  // namespace piecemeal
