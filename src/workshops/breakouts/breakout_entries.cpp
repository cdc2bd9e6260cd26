/*
 * Turns instance, puzzle and member records into the texts that the rows of the breakout lists
 * show. The texts are stored rather than computed on reading, so the owner must call `UpdateInfo`
 * whenever a record, an attendance or the language changes. Each update ends in a single
 * `changed`, which refreshes all the bound properties of the row together.
 */
#include "workshops/breakouts/breakout_entries.h"

#include <cmath>

#include "records/instance_progress.h"
#include "records/registry.h"
#include "shell/language.h"
#include "shell/picture_cache.h"
#include "shell/state/service_info.h"
#include "workshops/dates.h"

namespace piecemeal {

BreakoutEntry::BreakoutEntry(Shell& _shell, InstanceRef _instanceInfo)
    : instanceID(_instanceInfo->id), shell(_shell), instanceInfo(std::move(_instanceInfo)) {
  // A puzzle that the registry does not know leaves the thumbnail unloaded and, in `PuzzleTitle`,
  // the title empty.
  if (const PuzzleRef puzzle = shell.registry.GetPuzzleInfo(instanceInfo->puzzle_id)) {
    shell.pictures.LoadOrDownloadToImage(shell.service.ThumbnailPath(puzzle->id), thumbnail,
                                         puzzle->image_version);
  }
}

QString BreakoutEntry::PuzzleTitle() const {
  const PuzzleRef puzzle = shell.registry.GetPuzzleInfo(instanceInfo->puzzle_id);
  return puzzle ? puzzle->GetTitle(shell.language) : QString();
}

QString BreakoutEntry::NumPiecesText() const {
  return shell.Translate("General/num_pieces",
                         {{"number", QString::number(CountPieces(*instanceInfo))}});
}

float BreakoutEntry::PlacedShare() const { return PlacedFraction(*instanceInfo); }

QString BreakoutEntry::Percent() const {
  constexpr float PERCENT = 100;
  // Rounds to the nearest whole number, so a share of 0.996 already reads as 100.
  return QString::number(std::lrint(PlacedShare() * PERCENT));
}

BreakoutCandidateEntry::BreakoutCandidateEntry(Shell& _shell, InstanceRef _instanceInfo)
    : BreakoutEntry(_shell, std::move(_instanceInfo)) {
  // A candidate needs nothing but its records, so it can fill itself in. A breakout row stays
  // blank until it is given its number and attendance.
  UpdateInfo();
}

void BreakoutCandidateEntry::UpdateInfo() {
  titleText = PuzzleTitle();
  textLine1 = NumPiecesText();
  textLine2 = shell.Translate("General/percent_complete", {{"percent", Percent()}});
  textLine3 = shell.Translate("General/started_date",
                              {{"date", GetDateString(shell, instanceInfo->creation_time)}});
  emit changed();
}

void BreakoutPuzzleEntry::UpdateInfo(int _number, Attendance _attendance) {
  titleText = QString::number(_number) + ": " + PuzzleTitle();
  textLine1 =
      shell.Translate("General/ratio_playing", {{"number", QString::number(_attendance.playing)},
                                                {"total", QString::number(_attendance.assigned)}});
  textLine2 = NumPiecesText();
  // The translation is escaped before the font tag goes in. The other way round, the tag would be
  // shown as text; without escaping, a translation containing < could be taken for markup.
  textLine3 = Substitute(shell.Translate("General/percent_complete").toHtmlEscaped(),
                         {{"percent", "<font color=\"red\">" + Percent() + "</font>"}});
  emit changed();
}

void BreakoutPuzzleEntry::SetSelected(bool _selected) {
  selected = _selected;
  emit changed();
}

void WorkshopMemberEntry::UpdateInfo(bool _inPuzzle) {
  inPuzzle = _inPuzzle;
  // `username` stays the plain name; only `usernameText` gets the note.
  usernameText = username = shell.registry.GetUsername(userID);
  if (inPuzzle) usernameText += " (" + shell.Translate("General/breakout_word") + ")";
  emit changed();
}

void WorkshopMemberEntry::SetOption(int _option) {
  option = _option;
  emit changed();
}

}  // namespace piecemeal
