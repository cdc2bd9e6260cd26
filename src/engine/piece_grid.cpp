#include "engine/piece_grid.h"

#include <algorithm>
#include <array>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

constexpr int SETS = PieceShape::SETS_PER_AXIS;
constexpr std::array<std::string_view, PieceShape::TYPES> TYPE_NAMES{"TL", "T",  "TR", "L", "C",
                                                                     "R",  "BL", "B",  "BR"};

/// These two are divided by the longest side of the grid.
constexpr float THICKNESS = 0.15F;
constexpr float LIFT_DISTANCE = 0.384F;
/// How far into its cell a piece's pivot lies, both ways.
constexpr float PIVOT_SHARE = 0.566775F;

/// 0 for the first of `_count` positions, 2 for the last and 1 between them.
int Third(int _position, int _count) {
  if (_position == 1) return 0;
  return _position == _count ? 2 : 1;
}

PieceType TypeAt(glm::ivec2 _place, glm::ivec2 _size) {
  return static_cast<PieceType>(3 * Third(_place.y, _size.y) + Third(_place.x, _size.x));
}

PieceShape ParseShapeSet(std::string_view _name) {
  const auto isSet = [](char _digit) { return _digit >= '1' && _digit < '1' + SETS; };
  if (_name.size() != 2 || !std::ranges::all_of(_name, isSet)) return {};
  return {.rowSet = static_cast<std::uint8_t>(_name[0] - '0'),
          .columnSet = static_cast<std::uint8_t>(_name[1] - '0')};
}

std::uint8_t NextSet(std::uint8_t _set) { return static_cast<std::uint8_t>(_set % SETS + 1); }

}  // namespace

void PieceGrid::SetPieces(glm::ivec2 _size, glm::vec2 _boardSize, std::string_view _topLeftPiece) {
  for (Piece* piece : pieces) piece->Retire();
  pieces.clear();
  size = {};
  if (_size.x <= 1 || _size.y <= 1) return;

  size = _size;
  boardSize = _boardSize;
  cellSize = boardSize / glm::vec2(size);
  const PieceShape first = ParseShapeSet(_topLeftPiece);
  PieceShape shape = first;
  for (int row = 1; row <= size.y; ++row) {
    shape.columnSet = first.columnSet;
    int counter = 1;
    for (int column = 1; column <= size.x; ++column) {
      shape.type = TypeAt({column, row}, size);
      Piece& piece = Enlist(shape, counter);
      piece.place = {column, row};
      piece.position = PiecePosition(piece.place);
      shape.columnSet = NextSet(shape.columnSet);
      if (shape.columnSet == 1) ++counter;
    }
    shape.rowSet = NextSet(shape.rowSet);
  }
}

/// Adds a piece under the first name of its shape that this build has not used, raising `_counter`
/// to get there.
Piece& PieceGrid::Enlist(PieceShape _shape, int& _counter) {
  std::string stem = std::to_string(_shape.rowSet) + std::to_string(_shape.columnSet);
  stem.append(TYPE_NAMES.at(static_cast<std::size_t>(_shape.type))).append("-");
  for (;; ++_counter) {
    const std::string name = stem + std::to_string(_counter);
    std::unique_ptr<Piece>& piece = piecesLookup[name];
    if (!piece) piece = std::make_unique<Piece>(name);
    if (piece->IsPuzzlePiece()) continue;
    piece->shape = _shape;
    piece->container = Piece::Container::TABLE;
    return *pieces.emplace_back(piece.get());
  }
}

int PieceGrid::PiecesPlaced() const {
  return static_cast<int>(std::ranges::count_if(pieces, &Piece::IsPlaced));
}

Piece* PieceGrid::PlaceToPiece(glm::ivec2 _place) const {
  if (_place.x < 1 || _place.x > size.x || _place.y < 1 || _place.y > size.y) return nullptr;
  const int index = (_place.y - 1) * size.x + _place.x - 1;
  return pieces[static_cast<std::size_t>(index)];
}

Piece* PieceGrid::FindPiece(std::string_view _name) const {
  const auto found = piecesLookup.find(_name);
  return found != piecesLookup.end() && found->second->IsPuzzlePiece() ? found->second.get()
                                                                       : nullptr;
}

float PieceGrid::LongestSide() const { return static_cast<float>(std::max({size.x, size.y, 1})); }

glm::vec3 PieceGrid::PiecePosition(glm::ivec2 _place) const {
  constexpr float INSET = 0.005F;
  return {boardSize / 2.0F - (glm::vec2(_place - 1) + INSET) * cellSize, PLACED_LEVEL};
}

glm::vec2 PieceGrid::OffsetBetween(const Piece& _from, const Piece& _to) const {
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
