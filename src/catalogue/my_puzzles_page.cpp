/*
 * Lists the user's instances in the chosen order, a batch at a time. The registry's list is
 * filtered and sorted afresh for each batch, and instances that already have a row are dropped
 * before the next ones are appended. Changing the order starts again from the first batch. Single
 * rows can be updated or removed without rebuilding the list.
 */
#include "catalogue/my_puzzles_page.h"

#include <QCollator>
#include <algorithm>

#include "base/stable_sort.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "records/instance_progress.h"
#include "records/registry.h"
#include "shell/connect_task.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/state/account.h"

namespace piecemeal {

MyPuzzlesPage::MyPuzzlesPage(Shell& _shell)
    : Page(_shell, PageId::MyPuzzles, QUrl("qrc:/Piecemeal/Catalogue/MyPuzzlesView.qml"),
           {PageId::Start, PageId::Puzzle, PageId::Library}) {}

void MyPuzzlesPage::OnEnable() { shell.connectTask.RefreshConnection(); }

QStringList MyPuzzlesPage::SortByOptions() const {
  QStringList options;
  // An option's position is cast to SortBy when it is chosen, so these must keep the order of that
  // enum.
  for (const char* term : {"My Puzzles Page/sort_by_most_recently_played",
                           "My Puzzles Page/sort_by_nearest_to_completion",
                           "My Puzzles Page/sort_by_host", "My Puzzles Page/sort_by_completed"}) {
    options << shell.language.ToLower(shell.Translate(term));
  }
  return options;
}

void MyPuzzlesPage::OnChange_SortBy(int _option) {
  if (_option < MOST_RECENTLY_PLAYED || _option > COMPLETED) return;
  sortBy = static_cast<SortBy>(_option);
  Populate();
}

void MyPuzzlesPage::OnClick_GoToLibrary() { shell.navigator.NavigateToPage(PageId::Library); }

std::vector<InstanceRef> MyPuzzlesPage::ListedInstances() const {
  const Registry& registry = shell.registry;
  std::vector<InstanceRef> instances = registry.puzzle_instance_list;
  std::erase_if(instances, [&](const InstanceRef& _instance) {
    const bool finished = _instance->completion_time > 0;
    // A workshop makes all its breakouts known, but only its lobby leads into a new one.
    const bool plays = std::ranges::count(_instance->players, shell.account.userID) > 0;
    // Finished instances pass only under COMPLETED and unfinished ones only under the other
    // orders. Instances whose puzzle is not in the registry are left out, because a row needs it.
    return !plays || finished != (sortBy == COMPLETED) ||
           !registry.GetPuzzleInfo(_instance->puzzle_id);
  });

  const QCollator collator(shell.platform.device.SystemLocale());
  StableSort(instances, [&](const InstanceRef& _a, const InstanceRef& _b) {
    switch (sortBy) {
      case NEAREST_TO_COMPLETION: return PlacedFraction(*_a) > PlacedFraction(*_b);
      // QCollator called with two strings tells whether the first sorts before the second, here by
      // the rules of the device's locale.
      case HOST: return collator(registry.GetUsername(_a->host), registry.GetUsername(_b->host));
      case COMPLETED: return _a->completion_time > _b->completion_time;
      case MOST_RECENTLY_PLAYED: break;
    }
    // An instance never played counts from its creation: created at 500 with last play 0, it
    // stands above one created at 100 and last played at 400.
    return std::max(_a->creation_time, _a->last_played_time) >
           std::max(_b->creation_time, _b->last_played_time);
  });
  return instances;
}

void MyPuzzlesPage::Populate() {
  rows.Clear();
  ShowMore(INITIAL_LIST_SIZE);
}

void MyPuzzlesPage::ShowMore(int _amount_more) {
  // Going by ids, not by position, stays right when a record has moved up since the rows were made.
  std::vector<InstanceRef> remaining = ListedInstances();
  std::erase_if(remaining,
                [this](const InstanceRef& _instance) { return FindEntry(_instance->id); });
  // Taken before the cut: with 9 left, a batch of 6 leaves more to show, and the next 3 do not.
  showMoreShown = std::ssize(remaining) > _amount_more;
  if (showMoreShown) remaining.resize(_amount_more);
  for (const InstanceRef& instance : remaining) AddEntry(*instance);
  emit changed();
}

void MyPuzzlesPage::AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo) {
  using enum MyPuzzleEntry2::Kind;
  const auto kind = sortBy == COMPLETED ? Completed : sortBy == HOST ? ByHost : InProgress;
  connect(&rows.Append(shell, _puzzleInstanceInfo, kind), &MyPuzzleEntry2::playClicked, &shell.news,
          &News::joinPuzzleRequested);
}

MyPuzzleEntry2* MyPuzzlesPage::FindEntry(int _instanceID) const {
  return rows.Find(
      [_instanceID](const MyPuzzleEntry2& _row) { return _row.instanceID == _instanceID; });
}

void MyPuzzlesPage::UpdateInProgressEntry(const InstanceRef& _instance) {
  // A null reference or an instance without a row is passed over. The row keeps its place even if
  // its new figures would sort it elsewhere.
  if (MyPuzzleEntry2* entry = _instance ? FindEntry(_instance->id) : nullptr)
    entry->UpdateInfo(*_instance);
}

void MyPuzzlesPage::RemoveEntry(int _instanceID) {
  rows.RemoveFirst(
      [_instanceID](const MyPuzzleEntry2& _row) { return _row.instanceID == _instanceID; });
}

}  // namespace piecemeal
