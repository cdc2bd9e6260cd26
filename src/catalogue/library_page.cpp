/*
 * Fills the public catalogue from the registry, sorted by order index and then by activation time,
 * and asks for a connection refresh whenever the page is enabled.
 */
#include "catalogue/library_page.h"

#include "base/stable_sort.h"
#include "records/registry.h"
#include "shell/connect_task.h"

namespace piecemeal {

LibraryPage::LibraryPage(Shell& _shell)
    : Page(_shell, PageId::Library, QUrl("qrc:/Piecemeal/Catalogue/LibraryView.qml"),
           {PageId::Start, PageId::Puzzle}) {}

void LibraryPage::OnEnable() { shell.connectTask.RefreshConnection(); }

void LibraryPage::Populate() {
  std::vector<PuzzleRef> puzzles = shell.registry.public_puzzle_info_list;
  StableSort(puzzles, [](const PuzzleRef& _a, const PuzzleRef& _b) {
    return std::pair(_a->order_index, _a->activation_time) <
           std::pair(_b->order_index, _b->activation_time);
  });
  rows.Clear();
  for (const PuzzleRef& puzzle : puzzles) {
    // Retired and removed puzzles stay in the registry's list but get no tile here.
    if (!puzzle->retired && !puzzle->removed) rows.Append(shell, *puzzle);
  }
}

}  // namespace piecemeal
