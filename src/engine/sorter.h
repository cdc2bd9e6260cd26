#pragma once

#include <optional>

#include "engine/picture_colors.h"
#include "engine/sends.h"
#include "engine/sort_marker.h"

namespace piecemeal {

/// Gathers pieces at the sort marker. Only loose pieces are sorted: on the table, in no group and
/// not held by another player. Each sort takes the pieces to choose from, or none for all, and does
/// nothing without a marker.
///
/// Other players run the same sort on their own tables, so its outcome must depend on nothing that
/// differs between them, such as addresses or the order of a selection.
class Sorter {
 public:
  Sorter(const PieceGrid& _grid, const SortMarker& _marker, const PictureColors& _colors,
         Sends& _sends, Score& _score)
      : grid(_grid), marker(_marker), colors(_colors), sends(_sends), score(_score) {}

  void SortEdgesToMarker(const std::optional<PieceList>& _pieces);
  /// The colour is sRGB, 0 to 1.
  void SortColorToMarker(const std::optional<PieceList>& _pieces, glm::vec3 _color);
  /// Makes nine heaps: the middle ninth of the picture at the marker and the others around it.
  void SortSectionsToMarker(const std::optional<PieceList>& _pieces);

  /// Lays pieces out in rings around a point and returns the radius of the next ring. Counts as a
  /// move.
  float SortPiecesToPosition(PieceList _pieces, glm::vec3 _centerPosition);
  /// Sends each listed piece, with its group, by the same offset. Counts as a move.
  void MoveGroupByDelta(glm::vec3 _posDelta, const PieceList& _pieces);

 private:
  [[nodiscard]] PieceList LoosePieces(const std::optional<PieceList>& _pieces,
                                      const std::function<bool(const Piece&)>& _wanted) const;
  /// The loose pieces in one ninth of the picture, given as column and row from 0 to 2.
  [[nodiscard]] PieceList CompileSectionPieceList(const std::optional<PieceList>& _pieces,
                                                  glm::ivec2 _section) const;

  const PieceGrid& grid;
  const SortMarker& marker;
  const PictureColors& colors;
  Sends& sends;
  Score& score;
};

}  // namespace piecemeal
