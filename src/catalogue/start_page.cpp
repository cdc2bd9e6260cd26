/*
 * Prepares the choices for a new puzzle and reports them. `Init` copies the texts and the
 * account's preferences into the page, the setters and bindings change those copies, and
 * `RequestStart` bundles them into one signal. The grid is held as an index into `size_options`,
 * so the two must be kept in step.
 */
#include "catalogue/start_page.h"

#include "catalogue/piece_counts.h"
#include "records/registry.h"
#include "shell/language.h"
#include "shell/state/account.h"

namespace piecemeal {

StartPage::StartPage(Shell& _shell)
    : Page(_shell, PageId::Start, QUrl("qrc:/Piecemeal/Catalogue/StartView.qml")), box(_shell) {
  // The labels contain a translated word, so they must be read again in the new language.
  connect(&shell.language, &Language::languageChanged, this, &StartPage::optionsChanged);
}

void StartPage::Init(int _puzzleID) {
  const PuzzleRef puzzleInfo = shell.registry.GetPuzzleInfo(_puzzleID);
  if (!puzzleInfo) return;

  puzzleID = _puzzleID;
  shortDescription = puzzleInfo->GetShortDescription(shell.language);
  description = puzzleInfo->GetDescription(shell.language);
  rotatePieces = shell.account.pref_rotate_pieces;
  allowAutoSort = shell.account.pref_allow_auto_sort;
  showBox = shell.account.pref_show_box;
  // Unlike the three rules above, this isn't remembered: each visit starts with it off.
  open = false;

  const auto grids = DetermineNumPiecesOptions(puzzleInfo->width, puzzleInfo->height);
  size_options.assign(grids.begin(), grids.end());
  emit optionsChanged();
  // Must follow the filling of `size_options`, or the range check would reject it. Its `changed`
  // also announces the fields set above.
  OnValueChanged_NumPieces(0);
  box.Init(*puzzleInfo);
}

QStringList StartPage::NumPiecesOptions() const {
  const QString pieces = shell.language.ToLower(shell.Translate("Start Page/pieces"));
  QStringList labels;
  for (const QSize size : size_options)
    labels << QString::number(ShownPieceCount(size)) + ' ' + pieces;
  return labels;
}

bool StartPage::OpenToggleShown() const { return shell.account.admin; }

void StartPage::OnValueChanged_NumPieces(int _option) {
  // Keeps the stored index valid for `RequestStart`, which uses it unchecked.
  if (_option < 0 || _option >= std::ssize(size_options)) return;
  numPiecesOption = _option;
  box.SetNumPieces(QString::number(ShownPieceCount(size_options[_option])));
  emit changed();
}

void StartPage::RequestStart(bool _openFriendsPage) {
  if (size_options.empty()) return;
  // Passes on the exact grid, not the rounded count on the label: 1020 pieces, say, where 1000 is
  // shown.
  emit startRequested({.puzzleID = puzzleID,
                       .size = size_options[numPiecesOption],
                       .rotatePieces = rotatePieces,
                       .allowAutoSort = allowAutoSort,
                       .showBox = showBox,
                       .open = open,
                       .openFriendsPage = _openFriendsPage});
}

}  // namespace piecemeal
