/*
 * Turns an instance record into the figures and texts of a list row. The record is read at
 * construction and at each update, not kept; new figures and a change of language both send the
 * changed signal, which makes the view read the texts again.
 */
#include "catalogue/my_puzzle_entry.h"

#include "records/instance_progress.h"
#include "records/registry.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/shell.h"

namespace piecemeal {

MyPuzzleEntry2::MyPuzzleEntry2(Shell& _shell, const PuzzleInstanceInfo& _instanceInfo, Kind _kind)
    : instanceID(_instanceInfo.id),
      shell(_shell),
      kind(_kind),
      puzzleID(_instanceInfo.puzzle_id),
      box(_shell) {
  // The thumbnail takes its puzzle here, once; later updates change only its piece count.
  if (const PuzzleRef puzzleInfo = shell.registry.GetPuzzleInfo(puzzleID)) box.Init(*puzzleInfo);
  UpdateInfo(_instanceInfo);
  connect(&shell.language, &Language::languageChanged, this, &MyPuzzleEntry2::changed);
}

void MyPuzzleEntry2::UpdateInfo(const PuzzleInstanceInfo& _instanceInfo) {
  host = _instanceInfo.host;
  progress = PlacedFraction(_instanceInfo);
  box.SetNumPieces(QString::number(CountPieces(_instanceInfo)));
  emit changed();
}

void MyPuzzleEntry2::SetPlayerCount(int _playerCount) {
  playerCount = _playerCount;
  emit changed();
}

void MyPuzzleEntry2::OnClick_PlayAgain() { shell.navigator.OpenStartPage(puzzleID); }

QString MyPuzzleEntry2::InfoText() const {
  // Only rows of the by-host, open and invitation kinds name the host.
  return kind == Kind::InProgress || kind == Kind::Completed ? QString()
                                                             : shell.registry.GetUsername(host);
}

QString MyPuzzleEntry2::ProgressText() const {
  // Cut off, not rounded: 0.999 shows 99%, so 100% appears only at full progress.
  return QString::number(static_cast<int>(progress * 100)) + '%';
}

QString MyPuzzleEntry2::NumPiecesText() const {
  return box.NumPieces() + shell.Translate("General/pieces_abbreviation");
}

QString MyPuzzleEntry2::PlayerCountText() const {
  return shell.Translate("General/player_count", {{"number", QString::number(playerCount)}});
}

}  // namespace piecemeal
