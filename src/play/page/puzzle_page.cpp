/*
 * Gathers the controls of the table and of the play session for the layout, and answers the
 * buttons that lead to other pages. The two properties worked out here, the member count and
 * whether the chat button shows, share the signal companyChanged.
 */
#include "play/page/puzzle_page.h"

#include "play/play.h"
#include "play/scene/puzzle_scene.h"
#include "shell/navigator.h"
#include "shell/state/current.h"

namespace piecemeal {

// The pointers are borrowed from the scene and from Play, so both must outlive the page.
PuzzlePage::PuzzlePage(Shell& _shell, PuzzleScene& _table, Play& _play)
    : Page(_shell, PageId::Puzzle, QUrl("qrc:/Piecemeal/Play/PuzzleView.qml")),
      selectMode(&_table.selectMode),
      sortMenu(&_table.jigsaw.sortMenu),
      successDisplay(&_table.jigsaw.successDisplay),
      qualityMenu(&_table.qualityMenu),
      developerPanel(&_table.developerPanel),
      chatPanel(&_table.chatPanel),
      tutorial(&_table.tutorial),
      playerList(&_play.playerList),
      timer(&_play.timer),
      finishedPanel(&_play.finishedPanel),
      floor(&_play.floor) {
  connect(&_play.roster, &Roster::Changed, this, &PuzzlePage::companyChanged);
  // ChatButtonShown also depends on the log and on whether the chat is open. ChatPanel emits
  // changed after either has changed, so the button is judged by the new state.
  connect(chatPanel, &ChatPanel::changed, this, &PuzzlePage::companyChanged);
}

void PuzzlePage::OnClick_Back() { shell.navigator.NavigateBack(); }

void PuzzlePage::OnClick_Friends() { shell.navigator.NavigateToPage(PageId::Friends); }

void PuzzlePage::OnClick_Info() { shell.navigator.NavigateToPage(PageId::Info); }

void PuzzlePage::OnClick_Help() { shell.navigator.NavigateToPage(PageId::Help); }

QString PuzzlePage::NumMembersText() const {
  const std::size_t count = shell.current.member_info_list.size();
  return count > 1 ? QString::number(count) : QString();
}

bool PuzzlePage::ChatButtonShown() const {
  const Current& current = shell.current;
  // The workshop's list counts only while a workshop is open. A single entry in either list is not
  // enough.
  return current.member_info_list.size() > 1 ||
         (current.workshop && current.workshop_member_info_list.size() > 1) ||
         chatPanel->HasText() || chatPanel->ChatActive();
}

}  // namespace piecemeal
