#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/geometry.h"
#include "support/table/headless_table.h"

namespace piecemeal {

/// A drop as it travels to the other players.
struct SentMove {
  std::string name;
  ReportedDrop drop;
  DropResult result;
};

/// A table that writes down what its hooks report.
class RecordingTable : public HeadlessTable {
 public:
  /// The piece at a column and row.
  Piece& At(int _column, int _row) const { return *grid.PlaceToPiece({_column, _row}); }
  /// Builds a puzzle whose pieces lie upright, well apart and far from the board and the middle of
  /// the view.
  void BuildSpreadOut(glm::ivec2 _size, const QImage& _picture = {});
  /// Lays a piece, with its group, on the table and lets it come to rest.
  void Put(Piece& _piece, glm::vec2 _position, float _angle = 0);
  /// Joins pieces to the first of them.
  void Join(const PieceList& _pieces) const;
  /// Where a piece has to lie to fit another.
  glm::vec2 Beside(const Piece& _neighbour, const Piece& _piece) const;
  /// Drops a piece where it is.
  DropResult DropHere(Piece& _piece, glm::vec3 _velocity = {});
  void Receive(const SentMove& _move);

  /// The hooks called since the last call, leaving out those of picking up and letting go.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  std::vector<std::string> handEvents;
  std::vector<SentMove> moves;
  std::function<void(const SentMove&)> onMove;

 private:
  void ActivatePieceHandler(Piece& _piece, bool _main) override;
  void DeactivatePieceHandler(Piece& _piece, bool _main) override;
  void DropActivePieceHandler(Piece& _piece, glm::vec3 _velocity, bool _isPiece,
                              const DropResult& _result) override;
  void PiecePlacedHandler(Piece& _piece) override { events.push_back("placed " + _piece.name); }
  void ProgressHandler(float _before, float _after, int _placed) override;
  void PiecesSelectedHandler() override { events.emplace_back("selected"); }
  void PuzzleSolvedHandler(int _moves, int _seconds) override;
  void SnappedOutsideHandler(Piece& _piece) override { events.push_back("snapped " + _piece.name); }
  void DroppedHandler(Piece& _piece) override { events.push_back("dropped " + _piece.name); }
  void ConnectedHandler(int _total, int _user) override;
  void ClickAndHoldHandler(glm::vec2 /*_point*/) override { events.emplace_back("hold"); }
  void TapHandler() override { events.emplace_back("tap"); }
  void RightTapHandler() override { events.emplace_back("right tap"); }
  void SampleColorHandler(glm::vec3 _color) override;

  std::vector<std::string> events;
};

/// Each piece's name, whether it is placed, and the first name of its group: what all players must
/// agree on.
std::vector<std::string> Structure(const JigsawPuzzle& _table);
std::vector<std::string> Names(const PieceList& _pieces);

/// Compares in the plane of the table.
MATCHER_P3(IsNearWithin, x, y, tolerance, "") {
  *result_listener << "which is at " << arg.x << ", " << arg.y;
  return std::hypot(arg.x - x, arg.y - y) <= tolerance;
}

inline auto IsAt(glm::vec2 _point, float _tolerance = 1e-4F) {
  return IsNearWithin(_point.x, _point.y, _tolerance);
}

/// Ten by eight square pieces, 0.2 wide, so that they snap within 0.04.
class TableTest : public testing::Test {
 protected:
  TableTest() { table.BuildSpreadOut({10, 8}); }

  RecordingTable table;
  Input& input = table.app.input;
  Scene& scene = table.app.scene;
  ScriptedPlayer& player = table.player;
};

}  // namespace piecemeal
