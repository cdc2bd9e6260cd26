#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/saved_table.h"
#include "engine/piece.h"

namespace piecemeal {

/// The pieces of the current puzzle and the box: their names, their sizes and where each belongs.
class PieceGrid {
 public:
  /// Cuts a board of `_boardSize` world units into `_size` pieces, each lying at its board position
  /// but not placed.
  /// `_topLeftPiece` is the shape set to start from, "11" to "55". A size below 2 either way leaves
  /// no pieces.
  void SetPieces(glm::ivec2 _size, glm::vec2 _boardSize, std::string_view _topLeftPiece);

  /// Row by row from the top, left to right.
  [[nodiscard]] const PieceList& Pieces() const { return pieces; }
  [[nodiscard]] int PieceCount() const { return static_cast<int>(pieces.size()); }
  [[nodiscard]] int PiecesPlaced() const;
  /// The piece at a column and row, or none outside the grid.
  [[nodiscard]] Piece* PlaceToPiece(glm::ivec2 _place) const;
  /// A piece of the current puzzle, or none.
  [[nodiscard]] Piece* FindPiece(std::string_view _name) const;

  /// Pieces across and down.
  [[nodiscard]] glm::ivec2 Size() const { return size; }
  /// The larger of the two. Heights and tolerances are divided by it, so that they shrink with the
  /// pieces.
  [[nodiscard]] float LongestSide() const;
  [[nodiscard]] glm::vec2 BoardSize() const { return boardSize; }
  [[nodiscard]] glm::vec2 CellSize() const { return cellSize; }
  /// The position of the piece at a column and row once it is placed.
  [[nodiscard]] glm::vec3 PiecePosition(glm::ivec2 _place) const;
  /// From the position of one unturned piece to that of another when they are joined.
  [[nodiscard]] glm::vec2 OffsetBetween(const Piece& _from, const Piece& _to) const;

  /// Across, down and high, of a piece's cell or of the box.
  [[nodiscard]] glm::vec3 Extent(const Piece& _piece) const;
  [[nodiscard]] float PieceThickness() const;
  /// The middle of its underside.
  [[nodiscard]] glm::vec3 Centre(const Piece& _piece) const;
  /// The point about which it turns, close to its centre.
  [[nodiscard]] glm::vec3 Pivot(const Piece& _piece) const;
  /// Takes a piece up into a hand: above its neighbours, and upright unless pieces may be turned.
  void Lift(Piece& _piece) const;

  /// Whether pieces are scattered at an angle and can be turned. Set it before the build.
  bool rotatePieces = true;
  Piece box{"box"};
  float boxScale = 1;

 private:
  /// Takes the piece of that name into this build, making it the first time.
  Piece& Enlist(const PieceCut& _cut);

  glm::ivec2 size{};
  glm::vec2 boardSize{2, 2};
  glm::vec2 cellSize{1, 1};
  PieceList pieces;
  /// Every piece ever built. A build takes back those whose names it needs.
  std::map<std::string, std::unique_ptr<Piece>, std::less<>> piecesLookup;
};

}  // namespace piecemeal
