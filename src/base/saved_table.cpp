/*
 * Derives the name and shape of each piece in a puzzle grid, and counts from a saved table how
 * many pieces lie on the board and how many neighbouring pairs are joined. The pieces come row by
 * row, and the count relies on this: the neighbour to the right is one index on, the one below is
 * a row's length on. Connections are merged into groups first, then a placed piece places its
 * whole group, and only then are the figures taken. A size that does not match or an unknown piece
 * name gives no figures at all.
 */
#include "base/saved_table.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace piecemeal {
namespace {

constexpr int SETS = 5;
// Indexed by three times the row's third plus the column's third: the middle of the last row is 3
// * 2 + 1 = 7, "B".
constexpr std::array<std::string_view, 9> TYPE_NAMES{"TL", "T",  "TR", "L", "C",
                                                     "R",  "BL", "B",  "BR"};

/// 0 for the first of `_count` positions, 2 for the last and 1 between them.
int Third(int _position, int _count) {
  if (_position == 1) return 0;
  return _position == _count ? 2 : 1;
}

int NextSet(int _set) { return (_set % SETS) + 1; }

bool IsSetDigit(char _digit) { return _digit >= '1' && _digit < '1' + SETS; }

/// Groups of pieces by their index in the grid, merged as a restored table merges them.
class Groups {
 public:
  explicit Groups(std::size_t _count) : leaders(_count) {
    std::iota(leaders.begin(), leaders.end(), 0);
  }

  // Each step also points the piece at its leader's leader, which shortens the chain for later
  // searches.
  std::size_t Leader(std::size_t _piece) {
    while (leaders[_piece] != _piece) _piece = leaders[_piece] = leaders[leaders[_piece]];
    return _piece;
  }

  // Merging two pieces of one group changes nothing, as the leader is then set to itself.
  void Merge(std::size_t _one, std::size_t _other) { leaders[Leader(_one)] = Leader(_other); }

 private:
  std::vector<std::size_t> leaders;
};

}  // namespace

std::vector<PieceCut> CutGrid(int _columns, int _rows, std::string_view _topLeftSet) {
  // With at least two rows and columns, the first and last positions differ and each piece has a
  // single type.
  if (_columns <= 1 || _rows <= 1) return {};
  // "34" starts with row set 3 and column set 4. A text of another length or with digits outside 1
  // to 5 starts both at 1.
  const bool known = _topLeftSet.size() == 2 && std::ranges::all_of(_topLeftSet, IsSetDigit);
  const int firstRowSet = known ? _topLeftSet[0] - '0' : 1;
  const int firstColumnSet = known ? _topLeftSet[1] - '0' : 1;

  std::vector<PieceCut> cuts;
  cuts.reserve(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
  std::unordered_set<std::string> taken;
  int rowSet = firstRowSet;
  for (int row = 1; row <= _rows; ++row) {
    int columnSet = firstColumnSet;
    // A name already given in this grid raises the counter for the rest of the row.
    int counter = 1;
    for (int column = 1; column <= _columns; ++column) {
      PieceCut cut{.column = column,
                   .row = row,
                   .rowSet = rowSet,
                   .columnSet = columnSet,
                   .type = (3 * Third(row, _rows)) + Third(column, _columns)};
      std::string stem = std::to_string(rowSet) + std::to_string(columnSet);
      stem.append(TYPE_NAMES.at(static_cast<std::size_t>(cut.type))).append("-");
      while (taken.contains(stem + std::to_string(counter))) ++counter;
      // In the first row of a grid seven columns wide, starting at sets 1 and 1, the names run
      // 11TL-1, 12T-1 and on to 15T-1. There the column set wraps and the counter rises, so 11T-2
      // and 12TR-2 follow.
      cut.name = stem + std::to_string(counter);
      taken.insert(cut.name);
      cuts.push_back(std::move(cut));
      columnSet = NextSet(columnSet);
      if (columnSet == 1) ++counter;
    }
    rowSet = NextSet(rowSet);
  }
  return cuts;
}

std::optional<SavedTableFigures> CountSavedTable(const Json& _table, int _columns, int _rows) {
  if (_table["width"].Int() != _columns || _table["height"].Int() != _rows) return std::nullopt;

  // The names in the table are matched against a grid whose sets start at 1 and 1.
  const std::vector<PieceCut> cuts = CutGrid(_columns, _rows);
  std::unordered_map<std::string, std::size_t> indexOf;
  for (std::size_t index = 0; index < cuts.size(); ++index) indexOf[cuts[index].name] = index;
  const auto find = [&](const Json& _name) -> std::optional<std::size_t> {
    const auto found = indexOf.find(_name.Utf8());
    return found == indexOf.end() ? std::nullopt : std::optional(found->second);
  };

  // Listed pieces are as they say; the others lie on the board when most of the puzzle does.
  std::vector<bool> listed(cuts.size(), false);
  std::vector<bool> placed(cuts.size(), false);
  Groups groups(cuts.size());
  for (const Json& entry : _table["pieces"].Items()) {
    const std::optional<std::size_t> piece = find(entry["name"]);
    if (!piece) return std::nullopt;
    listed[*piece] = true;
    if (entry["placed"].Bool() || entry["p"].Bool()) placed[*piece] = true;
    for (const Json& name : entry["connected"].Items()) {
      const std::optional<std::size_t> member = find(name);
      if (!member) return std::nullopt;
      groups.Merge(*piece, *member);
    }
  }
  const bool defaultPlaced = _table["defaultPlaced"].Bool();
  for (std::size_t piece = 0; piece < cuts.size(); ++piece) {
    if (!listed[piece] && defaultPlaced) placed[piece] = true;
  }
  // A group lies on the board as a whole or not at all.
  std::vector<bool> groupPlaced(cuts.size(), false);
  // This takes two passes because a placed piece may come after other members of its group.
  for (std::size_t piece = 0; piece < cuts.size(); ++piece) {
    if (placed[piece]) groupPlaced[groups.Leader(piece)] = true;
  }
  for (std::size_t piece = 0; piece < cuts.size(); ++piece) {
    placed[piece] = groupPlaced[groups.Leader(piece)];
  }

  SavedTableFigures figures;
  const auto joined = [&](std::size_t _piece, std::size_t _neighbour) {
    // Two placed pieces count as joined even if no group links them. Off the board only a shared
    // group counts.
    return placed[_piece] ? placed[_neighbour] : groups.Leader(_piece) == groups.Leader(_neighbour);
  };
  for (std::size_t piece = 0; piece < cuts.size(); ++piece) {
    if (placed[piece]) ++figures.piecesPlaced;
    const auto right = piece + 1;
    const auto down = piece + static_cast<std::size_t>(_columns);
    // Looking only right and down counts each pair once, and the edge tests come first to keep the
    // index within the grid. With 3 columns and 2 rows all placed, that gives 4 pairs across and 3
    // down, 7 connections.
    if (cuts[piece].column < _columns && joined(piece, right)) ++figures.connections;
    if (cuts[piece].row < _rows && joined(piece, down)) ++figures.connections;
  }
  return figures;
}

}  // namespace piecemeal
