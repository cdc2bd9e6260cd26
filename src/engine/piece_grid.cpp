/*
 * Cuts the board into cells, supplies the pieces that fill them, and works out where a piece
 * belongs, how large it is and about which point it turns. SetPieces has to run first, since
 * positions, extents and pivots are computed on demand from the sizes it stores. The map owns the
 * pieces by name and the list only points into it, so a rebuild takes the same objects back. The
 * box is in neither and is recognised by its address.
 */
#include "engine/piece_grid.h"

#include <algorithm>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

/// These two are divided by the longest side of the grid.
constexpr float THICKNESS = 0.15F;
// With 10 pieces on the longest side a lift is 0.0384 and a piece 0.015 thick, about two and a
// half thicknesses at any size.
constexpr float LIFT_DISTANCE = 0.384F;
/// How far into its cell a piece's pivot lies, both ways.
constexpr float PIVOT_SHARE = 0.566775F;

}  // namespace

void PieceGrid::SetPieces(glm::ivec2 _size, glm::vec2 _boardSize, std::string_view _topLeftPiece) {
  for (Piece* piece : pieces) piece->Retire();
  pieces.clear();
  // Zeroed before the early return, so that PlaceToPiece rejects every place while the list is
  // empty.
  size = {};
  if (_size.x <= 1 || _size.y <= 1) return;

  size = _size;
  boardSize = _boardSize;
  cellSize = boardSize / glm::vec2(size);
  for (const PieceCut& cut : CutGrid(size.x, size.y, _topLeftPiece)) {
    Piece& piece = Enlist(cut);
    piece.place = {cut.column, cut.row};
    piece.position = PiecePosition(piece.place);
  }
}

Piece& PieceGrid::Enlist(const PieceCut& _cut) {
  std::unique_ptr<Piece>& piece = piecesLookup[_cut.name];
  if (!piece) piece = std::make_unique<Piece>(_cut.name);
  piece->shape = {.rowSet = static_cast<std::uint8_t>(_cut.rowSet),
                  .columnSet = static_cast<std::uint8_t>(_cut.columnSet),
                  .type = static_cast<PieceType>(_cut.type)};
  piece->container = Piece::Container::TABLE;
  return *pieces.emplace_back(piece.get());
}

int PieceGrid::PiecesPlaced() const {
  return static_cast<int>(std::ranges::count_if(pieces, &Piece::IsPlaced));
}

Piece* PieceGrid::PlaceToPiece(glm::ivec2 _place) const {
  if (_place.x < 1 || _place.x > size.x || _place.y < 1 || _place.y > size.y) return nullptr;
  // Places count from 1 and the list must stay row by row: on a grid 4 across, column 2 of row 3
  // is index 2 * 4 + 2 - 1 = 9.
  const int index = (_place.y - 1) * size.x + _place.x - 1;
  return pieces[static_cast<std::size_t>(index)];
}

Piece* PieceGrid::FindPiece(std::string_view _name) const {
  const auto found = piecesLookup.find(_name);
  // The map also keeps names from earlier builds, so a hit alone does not make it a current piece.
  return found != piecesLookup.end() && found->second->IsPuzzlePiece() ? found->second.get()
                                                                       : nullptr;
}

// The 1 keeps the divisions by this value defined when there is no grid.
float PieceGrid::LongestSide() const { return static_cast<float>(std::max({size.x, size.y, 1})); }

glm::vec3 PieceGrid::PiecePosition(glm::ivec2 _place) const {
  constexpr float INSET = 0.005F;
  // A position is the corner with the largest x and y, and both fall as columns and rows rise. On
  // a board 2 wide with 4 columns, column 1 lies at 1 - 0.005 * 0.5 = 0.9975 and column 2 at
  // 0.4975.
  return {boardSize / 2.0F - (glm::vec2(_place - 1) + INSET) * cellSize, PLACED_LEVEL};
}

glm::vec2 PieceGrid::OffsetBetween(const Piece& _from, const Piece& _to) const {
  // From minus to, because coordinates run against the columns: going from column 2 to column 3
  // gives minus one cell.
  return glm::vec2(_from.place - _to.place) * cellSize;
}

glm::vec3 PieceGrid::Extent(const Piece& _piece) const {
  return &_piece == &box ? SceneBox::SIZE * boxScale : glm::vec3(cellSize, PieceThickness());
}

float PieceGrid::PieceThickness() const { return THICKNESS / LongestSide(); }

glm::vec3 PieceGrid::Centre(const Piece& _piece) const {
  return &_piece == &box ? box.position
                         : _piece.position - Rotation(_piece.angle) * (cellSize / 2.0F);
}

glm::vec3 PieceGrid::Pivot(const Piece& _piece) const {
  return &_piece == &box ? box.position
                         : _piece.position - Rotation(_piece.angle) * (cellSize * PIVOT_SHARE);
}

void PieceGrid::Lift(Piece& _piece) const {
  _piece.position.z += LIFT_DISTANCE / LongestSide();
  if (!rotatePieces) _piece.angle = 0;
}

}  // namespace piecemeal
