#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace piecemeal {

/// Where one piece of a grid belongs and what it is called. Both programs need the names: the app
/// builds its table under them, and the server reads saved tables by them.
struct PieceCut {
  /// Counted from 1 at the top left.
  int column = 1;
  int row = 1;
  /// Shape sets, 1 to 5.
  int rowSet = 1;
  int columnSet = 1;
  /// Which sides are straight: 0 to 8, from top left to bottom right as the text reads.
  int type = 0;
  std::string name;
};

/// The pieces of a grid, row by row from the top, left to right. `_topLeftSet` is the shape set of
/// the top-left piece, such as "11"; anything else reads as "11". A grid with fewer than two
/// pieces either way has none.
[[nodiscard]] std::vector<PieceCut> CutGrid(int _columns, int _rows,
                                            std::string_view _topLeftSet = "11");

/// What a saved table shows, counted as a table restored from it would count them.
struct SavedTableFigures {
  int piecesPlaced = 0;
  /// Pairs of neighbours that are joined: both placed, or in one group on the table.
  int connections = 0;
};

/// Reads a parsed saved table of that size, built from "11". None when it is for another size, or
/// names a piece that the grid does not have.
[[nodiscard]] std::optional<SavedTableFigures> CountSavedTable(const Json& _table, int _columns,
                                                               int _rows);

}  // namespace piecemeal
