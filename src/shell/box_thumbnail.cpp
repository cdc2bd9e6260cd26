/*
 * Turns a puzzle's record into the texts, proportions and picture of its box. `Init` publishes the
 * texts at once, then empties the picture slot and leaves the picture cache to fill it. The layout
 * reports its room separately through `SetSlotSize`, and that room is kept when another puzzle
 * moves in.
 */
#include "shell/box_thumbnail.h"

#include "base/log.h"
#include "records/puzzle_info.h"
#include "shell/app_settings.h"
#include "shell/language.h"
#include "shell/picture_cache.h"
#include "shell/shell.h"
#include "shell/state/service_info.h"

namespace piecemeal {

void BoxThumbnail::Init(const PuzzleInfo& _puzzleInfo) {
  constexpr auto ARTIST_LINE_COLOR = "E98B41";
  title = _puzzleInfo.GetTitle(shell.language);
  artistText = _puzzleInfo.GetArtistText(ARTIST_LINE_COLOR, shell.settings.defaultArtistName);
  const bool sized = _puzzleInfo.width > 0 && _puzzleInfo.height > 0;
  // A picture of 1500 by 1000 gives 1.5, where whole-number division would give 1. Without both
  // sizes the box counts as square.
  aspect = sized ? static_cast<double>(_puzzleInfo.width) / _puzzleInfo.height : 1;
  puzzleSize = {_puzzleInfo.width, _puzzleInfo.height};
  fittingLogged = false;
  // Hands in the room already known, so that the new puzzle is logged even if the layout never
  // resizes.
  SetSlotSize(slotSize);
  emit changed();

  // The last puzzle's picture must not stand in for this one's.
  thumbnail.SetImage({});
  shell.pictures.LoadOrDownloadToImage(shell.service.ThumbnailPath(_puzzleInfo.id), thumbnail,
                                       _puzzleInfo.image_version);
}

void BoxThumbnail::SetSlotSize(QSizeF _slotSize) {
  slotSize = _slotSize;
  if (fittingLogged || slotSize.isEmpty()) return;
  fittingLogged = true;
  Log::Verbose(
      "DisplayThumbnail() puzzleAspect: {}, puzzle size: {},{}, originalAspect: {}, originalSize: "
      "({}, {})",
      aspect, puzzleSize.width(), puzzleSize.height(), slotSize.width() / slotSize.height(),
      slotSize.width(), slotSize.height());
}

void BoxThumbnail::SetNumPieces(const QString& _numPieces) {
  numPieces = _numPieces;
  emit changed();
}

}  // namespace piecemeal
