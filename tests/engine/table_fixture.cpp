/*
 * Supplies the table on which the engine tests run, with helpers that lay out, join and drop
 * pieces and hooks that write down what they are told. The helpers set poses directly and then
 * bring the rest of the group into line. Drops are kept in moves in the form in which they travel,
 * so that one table's record can be given to Receive on another. Other reports become short texts
 * that tests compare word for word.
 */
#include "table_fixture.h"

#include "base/json_writer.h"

namespace piecemeal {
namespace {

// Appears in the expected texts, as in "connected 1 by 9".
constexpr int OTHER_USER = 9;

/// With the seven digits that a number has on the wire.
float Rounded(float _number) { return QString::fromStdString(FormatSingle(_number)).toFloat(); }

glm::vec3 Rounded(glm::vec3 _vector) {
  return {Rounded(_vector.x), Rounded(_vector.y), Rounded(_vector.z)};
}

}  // namespace

void RecordingTable::BuildSpreadOut(glm::ivec2 _size, const QImage& _picture) {
  Build(_size, 1, _picture);
  for (Piece* piece : grid.Pieces()) {
    // Places count from 1, so the first piece lies at (2, -2). With cells of 0.2 the step is 0.3,
    // which leaves gaps of 0.1, wider than the snapping distance.
    piece->position = {
        glm::vec2(2, -2) + glm::vec2(piece->place - 1) * grid.CellSize() * glm::vec2(1.5F, -1.5F),
        TABLE_LEVEL};
    piece->angle = 0;
  }
  // Both calls come after the loop because it writes the positions directly.
  bodies.Stack();
  camera.UpdateBounds();
}

// Each call lets 0.1 s of table time pass, which counts in tests that measure durations.
void RecordingTable::Put(Piece& _piece, glm::vec2 _position, float _angle) {
  _piece.position = {_position, TABLE_LEVEL};
  _piece.angle = _angle;
  PositionConnectedPiecesRelativeToPiece(grid, _piece);
  RunFor(0.1);
}

// The first piece stays where it is and the others are moved to fit it. The list must not be
// empty, as its front is read in any case.
void RecordingTable::Join(const PieceList& _pieces) const {
  for (const Piece* piece : _pieces) MergeGroups(*_pieces.front(), *piece);
  PositionConnectedPiecesRelativeToPiece(grid, *_pieces.front());
}

// The offset holds for unturned pieces, so it is turned by the neighbour's angle. The result
// assumes that the piece has that same angle.
glm::vec2 RecordingTable::Beside(const Piece& _neighbour, const Piece& _piece) const {
  return _neighbour.position + Rotation(_neighbour.angle) * grid.OffsetBetween(_neighbour, _piece);
}

DropResult RecordingTable::DropHere(Piece& _piece, glm::vec3 _velocity) {
  return connector.DropPiece(_piece, _velocity, Snapping::NEIGHBOURS_AND_BOARD, app.LocalUserID());
}

void RecordingTable::Receive(const SentMove& _move) {
  replay.DuplicateMove(player.Find(_move.name), _move.drop, _move.result, OTHER_USER);
}

void RecordingTable::ActivatePieceHandler(Piece& _piece, bool _main) {
  handEvents.push_back((_main ? "take main " : "take ") + _piece.name);
}

void RecordingTable::DeactivatePieceHandler(Piece& _piece, bool _main) {
  handEvents.push_back((_main ? "leave main " : "leave ") + _piece.name);
}

void RecordingTable::DropActivePieceHandler(Piece& _piece, glm::vec3 _velocity, bool /*_isPiece*/,
                                            const DropResult& _result) {
  // Numbers are rounded through their text form, so the record holds what a receiver would read.
  moves.push_back({_piece.name,
                   {Rounded(_piece.position), Rounded(_piece.angle), Rounded(_velocity)},
                   _result});
  // The callback gets a reference into moves, which is valid only until the list grows.
  if (onMove) onMove(moves.back());
}

void RecordingTable::ProgressHandler(float _before, float _after, int _placed) {
  events.push_back(fmt::format("progress {:g} to {:g} with {}", _before, _after, _placed));
}

void RecordingTable::PuzzleSolvedHandler(int _moves, int _seconds) {
  events.push_back(fmt::format("solved in {} moves, {} s", _moves, _seconds));
}

void RecordingTable::ConnectedHandler(int _total, int _user) {
  events.push_back(fmt::format("connected {} by {}", _total, _user));
}

void RecordingTable::SampleColorHandler(glm::vec3 _color) {
  events.push_back("colour " + QColor::fromRgbF(_color.r, _color.g, _color.b).name().toStdString());
}

std::vector<std::string> Structure(const JigsawPuzzle& _table) {
  std::vector<std::string> lines;
  for (const Piece* piece : _table.grid.Pieces()) {
    // The order within a group depends on how it was joined and may differ between players, so the
    // smallest name stands for the group. A loose single piece gives its own name.
    const Piece* first = *std::ranges::min_element(*piece->group, {}, &Piece::name);
    lines.push_back(piece->name + (piece->IsPlaced() ? " placed" : " with " + first->name));
  }
  return lines;
}

std::vector<std::string> Names(const PieceList& _pieces) {
  std::vector<std::string> names;
  for (const Piece* piece : _pieces) names.push_back(piece->name);
  return names;
}

}  // namespace piecemeal
