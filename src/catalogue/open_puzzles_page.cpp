/*
 * Keeps the list of open puzzles up to date. A loop wakes each frame and, once the update period
 * has passed, fetches the list and rebuilds the rows, then asks over the game link for player
 * counts. These come back later as an event and are matched to rows by instance id.
 */
#include "catalogue/open_puzzles_page.h"

#include <map>

#include "base/json_writer.h"
#include "base/log.h"
#include "link/network.h"
#include "link/web_service.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/reply_judge.h"

namespace piecemeal {

OpenPuzzlesPage::OpenPuzzlesPage(Shell& _shell)
    : Page(_shell, PageId::OpenPuzzles, QUrl("qrc:/Piecemeal/Catalogue/OpenPuzzlesView.qml")) {}

void OpenPuzzlesPage::OnEnable() {
  const PageId from = shell.navigator.CurrentPage();
  // Arriving from another page leaves the former target in place.
  if (from == PageId::Home || from == PageId::Library || from == PageId::MyPuzzles)
    backTarget = from;
  tasks.Start(KeepFresh());
}

void OpenPuzzlesPage::OnClick_Back() { shell.navigator.NavigateToPage(backTarget, true); }

Task OpenPuzzlesPage::KeepFresh() {
  while (true) {
    Initialize();
    co_await NextFrame();
  }
}

void OpenPuzzlesPage::Initialize() {
  const double now = shell.clock.UnscaledTime();
  if (prevUpdateTime && now <= *prevUpdateTime + UPDATE_PERIOD) return;
  // Set before the reply is in, so the per-frame loop does not start another request on the next
  // frame.
  prevUpdateTime = now;
  tasks.Start(UpdateOpenPuzzleList_Coroutine());
}

Task OpenPuzzlesPage::UpdateOpenPuzzleList_Coroutine() {
  Log::Info("UpdateOpenPuzzleList_Coroutine()");
  const Reply reply = co_await shell.web.Get("get_open_puzzles");
  if (!shell.replies.Accept(reply)) co_return;

  shell.registry.ReadIntoUsernameMap(reply["username_map"]);
  // A refused reply never gets here, so the old rows stay on show.
  rows.Clear();
  QStringList ids;
  for (const Json& item : reply["open_puzzles"].Items()) {
    const PuzzleInstanceInfo instance(item);
    ids << QString::number(instance.id);
    const PuzzleRef puzzle = shell.registry.GetPuzzleInfo(instance.puzzle_id);
    if (puzzle && !puzzle->removed) AddEntry(instance);
  }
  if (ids.isEmpty()) co_return;
  // Instances 12 and 15 give [12,15], which goes into the command as raw JSON. New rows show 0
  // players until the counts arrive.
  const QString list = '[' + ids.join(',') + ']';
  shell.network.SendCommand(
      JsonWriter("request_player_counts").Raw("game_ids", list.toStdString()).Finish());
}

void OpenPuzzlesPage::AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo) {
  Log::Verbose("AddEntry() for instance {}, puzzle id: {}", _puzzleInstanceInfo.id,
               _puzzleInstanceInfo.puzzle_id);
  connect(&rows.Append(shell, _puzzleInstanceInfo, MyPuzzleEntry2::Kind::Open),
          &MyPuzzleEntry2::playClicked, this, &OpenPuzzlesPage::joinRequested);
}

void OpenPuzzlesPage::PlayerCountsEventReceived(const Json& _eventNode) {
  // The whole event is read before a row is touched, so one bad entry discards it all and leaves
  // the shown counts alone.
  std::map<int, int> counts;
  for (const auto& [key, value] : _eventNode["counts"].Members()) {
    bool keyRead = false;
    bool valueRead = false;
    counts[QString::fromStdString(key).toInt(&keyRead)] = value.Text().toInt(&valueRead);
    if (!keyRead || !valueRead) {
      Log::Warning("Ignored player counts that are not all whole numbers.");
      return;
    }
  }
  for (MyPuzzleEntry2* row : rows.Rows()) {
    // Rows that the event does not mention keep their count.
    if (const auto count = counts.find(row->instanceID); count != counts.end())
      row->SetPlayerCount(count->second);
  }
}

}  // namespace piecemeal
