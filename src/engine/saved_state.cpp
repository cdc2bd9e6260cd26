/*
 * Turns the table into JSON text and back. Writing leaves out the pieces that are where the
 * default would put them, and reading puts unlisted pieces there, so both directions must agree on
 * the default and on the scatter spots. Reading handles the listed pieces first, then the others,
 * then makes groups wholly placed, and only then checks for a solved puzzle. Coordinates from the
 * text are forced into bounds before a piece takes them.
 */
#include "engine/saved_state.h"

#include <unordered_set>

#include <fmt/ranges.h>

#include "base/json.h"
#include "base/json_writer.h"
#include "base/log.h"
#include "engine/geometry.h"

namespace piecemeal {
namespace {

/// Saved coordinates are half the world's.
constexpr float PUZZLE_WORLD_SCALE = 2;
constexpr float DEFAULT_HEIGHT = 0.045F;

void WritePose(JsonWriter& _writer, const Piece& _piece) {
  // ReadPose multiplies by the same scale: x = 1.5 is saved as 0.75 and comes back as 1.5.
  const glm::vec3 saved = _piece.position / PUZZLE_WORLD_SCALE;
  _writer.Text("x", FormatSingle(saved.x))
      .Text("y", FormatSingle(saved.y))
      .Text("z", FormatSingle(saved.z));
  _writer.Text("rot", FormatSingle(_piece.angle));
}

// Items go in as they stand, so each must already be valid JSON.
std::string ArrayOf(const std::vector<std::string>& _items) {
  return fmt::format("[{}]", fmt::join(_items, ","));
}

std::string WritePiece(const Piece& _piece) {
  JsonWriter writer;
  WritePose(writer.Text("name", _piece.name), _piece);
  if (_piece.IsPlaced()) writer.Raw("p", "true");
  // One member writes the names for the whole group: with three pieces, a single entry lists the
  // other two. Reading merges them again from that entry.
  if (IsFirstPieceInConnectedGroup(_piece)) {
    std::vector<std::string> names;
    for (const Piece* member : *_piece.group) {
      // The name is quoted without escaping, which relies on piece names free of quotes and
      // backslashes.
      if (member != &_piece) names.push_back('"' + member->name + '"');
    }
    writer.Raw("connected", ArrayOf(names));
  }
  return writer.FinishStandard();
}

void ReadPose(Piece& _piece, const Json& _entry) {
  const glm::vec3 read =
      glm::vec3(_entry["x"].Float(), _entry["y"].Float(), _entry["z"].Float()) * PUZZLE_WORLD_SCALE;
  // NaN needs its own case, because std::clamp compares and would hand it back unchanged. An
  // infinite value ends at the limit.
  const auto onTable = [](float _value) {
    return std::isnan(_value) ? 0 : std::clamp(_value, -MAX_BOUND_LIMIT, MAX_BOUND_LIMIT);
  };
  // Height has only a lower bound: a negative one becomes 0, and one that is not finite becomes
  // the default.
  _piece.position = {onTable(read.x), onTable(read.y),
                     std::max(FiniteOr(read.z, DEFAULT_HEIGHT), 0.0F)};
  _piece.angle = NormalizeAngle(FiniteOr(_entry["rot"].Float(), 0));
  // NaN equals nothing, so a coordinate that was NaN is reported here as well.
  if (_piece.position != read) {
    Log::Warning("JSONToState() Moving piece with position {},{},{} into bounds.", read.x, read.y,
                 read.z);
  }
}

bool IsListed(const Piece& _piece, bool _defaultPlaced, const PieceGrid& _grid,
              const Scatter& _scatter) {
  if (_defaultPlaced) return !_piece.IsPlaced();
  // A grouped piece is listed even on its own spot. ReadPieces leaves unlisted members of a group
  // where they are, so without an entry its pose would be lost.
  return _piece.IsPlaced() || _piece.IsInGroup() || !_scatter.LiesOnSpot(_grid, _piece);
}

bool ReadPiece(Piece& _piece, const Json& _entry, const PieceGrid& _grid, Board& _board) {
  // Either key marks a placed piece, though WritePiece uses only the short one. Placing comes
  // first, so that the coordinates of a placed piece are ignored.
  if (_entry["placed"].Bool() || _entry["p"].Bool()) _board.PlacePiece(_piece);
  if (!_piece.IsPlaced()) ReadPose(_piece, _entry);
  for (const Json& name : _entry["connected"].Items()) {
    const Piece* member = _grid.FindPiece(name.Utf8());
    if (member == nullptr) return false;
    // The member may have its own entry before or after this one, since merging does not depend on
    // its pose having been read.
    MergeGroups(_piece, *member);
  }
  return true;
}

bool ReadPieces(const Json& _pieces, bool _defaultPlaced, const PieceGrid& _grid,
                const Scatter& _scatter, Board& _board) {
  std::unordered_set<const Piece*> restored;
  for (const Json& entry : _pieces.Items()) {
    Piece* piece = _grid.FindPiece(entry["name"].Utf8());
    if (piece == nullptr || !ReadPiece(*piece, entry, _grid, _board)) {
      Log::Warning("JSONToState() unknown piece in {}", entry.Serialize());
      // Leaving here also skips the defaults below, so unlisted pieces stay as the build left
      // them.
      return false;
    }
    restored.insert(piece);
  }

  // Only pieces without an entry of their own get the default. One that was merged into a listed
  // group is left alone when the default is the scatter.
  for (Piece* piece : _grid.Pieces()) {
    if (restored.contains(piece)) continue;
    if (_defaultPlaced) {
      _board.PlacePiece(*piece);
    } else if (piece->IsOnTable() && !piece->IsInGroup()) {
      // It keeps its level in the scatter, which is comparable with the levels in the text.
      const float level = piece->position.z;
      _scatter.PutOnSpot(_grid, *piece);
      piece->position.z = level;
    }
  }
  return true;
}

/// A group is on the board or off it as a whole, whatever a text claims: dragging it would move
/// placed pieces.
void PlaceWholeGroups(const PieceGrid& _grid, Board& _board) {
  for (const Piece* leader : OnePerGroup(_grid.Pieces())) {
    // One placed member is enough: in a group of four it brings the other three onto the board.
    if (std::ranges::none_of(*leader->group, &Piece::IsPlaced)) continue;
    for (Piece* member : *leader->group) _board.PlacePiece(*member);
  }
}

}  // namespace

std::string WriteState(const PieceGrid& _grid, const Scatter& _scatter) {
  // A table without pieces has no share placed, so it is not "mostly placed" either.
  const bool defaultPlaced =
      _grid.PieceCount() > 0 && 2 * _grid.PiecesPlaced() >= _grid.PieceCount();
  JsonWriter writer;
  // The scatter type is written as 0 each time, and ReadState does not look at it.
  writer.Int("width", _grid.Size().x).Int("height", _grid.Size().y).Int("scatterType", 0);
  // With 9 pieces, 4 placed give 8 against 9 and false, 5 placed give 10 and true.
  writer.Raw("defaultPlaced", defaultPlaced ? "true" : "false");
  if (_grid.box.IsMovable()) {
    JsonWriter box;
    WritePose(box, _grid.box);
    writer.Raw("box", box.FinishStandard());
  }

  std::vector<std::string> listed;
  for (const Piece* piece : _grid.Pieces()) {
    if (IsListed(*piece, defaultPlaced, _grid, _scatter)) listed.push_back(WritePiece(*piece));
  }
  if (!listed.empty()) writer.Raw("pieces", ArrayOf(listed));
  return writer.FinishStandard();
}

bool ReadState(std::string_view _text, PieceGrid& _grid, const Scatter& _scatter, Board& _board) {
  Log::Verbose("JSONToState() given string {}", _text);
  const std::optional<Json> root = Json::Parse(_text);
  // Stands ahead of every change to the table, and the first half keeps a failed parse from being
  // dereferenced.
  if (!root || glm::ivec2((*root)["width"].Int(), (*root)["height"].Int()) != _grid.Size())
    return false;

  if ((*root)["box"].Exists() && _grid.box.IsMovable()) ReadPose(_grid.box, (*root)["box"]);
  const bool complete =
      ReadPieces((*root)["pieces"], (*root)["defaultPlaced"].Bool(), _grid, _scatter, _board);
  // Runs even if reading stopped early, because the entries merged until then may already mix
  // placed and loose pieces.
  PlaceWholeGroups(_grid, _board);
  _board.NoteIfPuzzleSolved();
  return complete;
}

}  // namespace piecemeal
