/*
 * Runs the list of the user's own puzzles and the form that adds to it. A chosen picture becomes
 * the thumbnail, whose presence opens the form; submitting uploads it with the texts, records the
 * returned puzzle and puts its row on top. Rows are drawn from the registry in batches, and a
 * deletion must be confirmed before the server is asked.
 */
#include "catalogue/custom_puzzles_page.h"

#include <algorithm>

#include "records/registry.h"
#include "shell/picture_cache.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"

namespace piecemeal {

CustomPuzzlesPage::CustomPuzzlesPage(Shell& _shell)
    : Page(_shell, PageId::CustomPuzzles, QUrl("qrc:/Piecemeal/Catalogue/CustomPuzzlesView.qml"),
           {PageId::Start, PageId::Puzzle, PageId::Workshop}),
      intake(_shell),
      requests(_shell.scheduler) {}

void CustomPuzzlesPage::Populate() {
  rows.Clear();
  AddEntries(INITIAL_LIST_SIZE);
}

void CustomPuzzlesPage::AddEntries(int _amount) {
  // Works on a copy of the registry's list, cut down to the user's own puzzles that are not
  // removed and have no row yet. Showing more therefore needs no remembered position.
  std::vector<PuzzleRef> remaining = shell.registry.custom_puzzle_info_list;
  std::erase_if(remaining, [this](const PuzzleRef& _puzzle) {
    return _puzzle->custom_creator_id != shell.account.userID || _puzzle->removed ||
           IndexOfEntry(_puzzle->id) < rows.Count();
  });
  std::ranges::sort(remaining, std::greater(), [](const PuzzleRef& _puzzle) {
    return std::pair(_puzzle->creation_time, _puzzle->id);
  });
  // Must be worked out before the cut: with 7 left and 6 asked for, 6 rows are added and more can
  // be shown; with 6 left, no more can.
  showMoreShown = std::ssize(remaining) > _amount;
  if (showMoreShown) remaining.resize(_amount);
  for (const PuzzleRef& puzzle : remaining) AddEntry(*puzzle, false);
  emit changed();
}

void CustomPuzzlesPage::AddEntry(const PuzzleInfo& _puzzleInfo, bool _addAtTop) {
  const PuzzleBoxEntry& entry = rows.Insert(_addAtTop ? 0 : rows.Count(), shell, _puzzleInfo);
  connect(&entry, &PuzzleBoxEntry::deleteClicked, this, &CustomPuzzlesPage::OnClick_Delete);
}

int CustomPuzzlesPage::IndexOfEntry(int _puzzleID) const {
  return rows.IndexOf(
      [_puzzleID](const PuzzleBoxEntry& _row) { return _row.puzzleID == _puzzleID; });
}

void CustomPuzzlesPage::SetThumbnail(QImage _picture) {
  thumbnail = std::move(_picture);
  emit changed();
}

Task CustomPuzzlesPage::AddPuzzle_Coroutine() {
  const QImage picture = co_await intake.Choose(MIN_DIM);
  // A null picture leaves an earlier thumbnail in place.
  if (!picture.isNull()) SetThumbnail(picture);
}

void CustomPuzzlesPage::OnClick_RotateClockwise() { SetThumbnail(RotateTexture(thumbnail, true)); }

void CustomPuzzlesPage::OnClick_RotateCounterClockwise() {
  SetThumbnail(RotateTexture(thumbnail, false));
}

void CustomPuzzlesPage::OnClick_Cancel() {
  // Cleared before the thumbnail is set, so that the one signal covers both changes.
  title.clear();
  SetThumbnail({});
}

void CustomPuzzlesPage::OnClick_Submit() {
  if (title.isEmpty()) {
    shell.requestor.ShowTerm("Messages/custom_puzzle_enter_title");
  } else {
    requests.Start(SubmitCustomPuzzle_Coroutine());
  }
}

Task CustomPuzzlesPage::SubmitCustomPuzzle_Coroutine() {
  Params fields = {
      {"title", title}, {"artist", artist}, {"shortDesc", shortDescription}, {"linkURL", link}};
  std::erase_if(fields, [](const Param& _field) { return _field.value.empty(); });
  const Reply reply = co_await intake.Upload("upload_custom_puzzle", fields, thumbnail);
  if (!shell.replies.Accept(reply, {}, Unlisted::ShowTerm("Messages/custom_puzzle_image_error")))
    co_return;
  if (!reply["puzzle"].IsObject()) {
    shell.requestor.ShowTerm("Messages/custom_puzzle_image_error");
    co_return;
  }

  const PuzzleRef puzzle = shell.registry.RecordPuzzleInfo(PuzzleInfo(reply["puzzle"]));
  // The form is emptied only after success, so a refused upload can be tried again with the same
  // picture and texts.
  OnClick_Cancel();
  AddEntry(*puzzle, true);
}

void CustomPuzzlesPage::OnClick_Delete(int _puzzleID) {
  // The puzzle's id travels with the question and comes back as the response's data.
  shell.requestor.Confirm(CONFIRM_DELETE, _puzzleID, this,
                          shell.Translate("Custom Puzzles Page/confirm_remove_custom_puzzle"));
}

void CustomPuzzlesPage::RequestorResponse(int _task, int _data, RequestorButton _result) {
  if (_task == CONFIRM_DELETE && _result == RequestorButton::LeftButton)
    requests.Start(DeleteCustomPuzzle(_data));
}

Task CustomPuzzlesPage::DeleteCustomPuzzle(int _puzzleID) {
  static const MessageTerms TERMS = {{"puzzle_not_found", "Messages/puzzle_not_found"}};
  const Reply reply = co_await shell.web.Get("delete_custom_puzzle", {{"puzzle_id", _puzzleID}});
  if (!shell.replies.Accept(reply, TERMS)) co_return;

  // The flag keeps the puzzle out of later batches. The row is looked up only now, since rows may
  // have moved during the request.
  if (const PuzzleRef puzzle = shell.registry.GetPuzzleInfo(_puzzleID)) puzzle->removed = true;
  if (const int index = IndexOfEntry(_puzzleID); index < rows.Count()) rows.RemoveAt(index);
}

}  // namespace piecemeal
