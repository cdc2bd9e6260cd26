/*
 * Sets up a catalogue tile from a puzzle record: whether it can be deleted is decided once, at
 * construction, by comparing creator and account ids.
 */
#include "catalogue/puzzle_box_entry.h"

#include "records/puzzle_info.h"
#include "shell/navigator.h"
#include "shell/shell.h"
#include "shell/state/account.h"

namespace piecemeal {

PuzzleBoxEntry::PuzzleBoxEntry(Shell& _shell, const PuzzleInfo& _puzzleInfo)
    : puzzleID(_puzzleInfo.id),
      shell(_shell),
      deletable(_puzzleInfo.custom_creator_id == _shell.account.userID),
      box(_shell) {
  box.Init(_puzzleInfo);
}

void PuzzleBoxEntry::OnClick_Play() { shell.navigator.OpenStartPage(puzzleID); }

}  // namespace piecemeal
