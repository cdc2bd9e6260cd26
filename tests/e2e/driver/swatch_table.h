#pragma once

#include <QImage>
#include <array>
#include <chrono>
#include <optional>
#include <set>

#include "e2e/driver/player.h"

namespace piecemeal::e2e {

/// A player's view of a three by three puzzle whose pieces each carry a dot of their own colour, so
/// that a screenshot tells where every piece is. Pieces are numbered row by row from 0. The puzzle
/// must be started with upright pieces and without its box.
///
/// Board points are in cells, from the board's top-left corner.
class SwatchTable {
 public:
  static constexpr int SIDE = 3;
  static constexpr int PIECES = SIDE * SIDE;

  static QImage Picture();
  static QPointF HomeOf(int _piece);

  explicit SwatchTable(Player& _player) : player(_player) {}

  /// Waits for the table and zooms right out. Call it each time the table is entered. The scatter
  /// of a server's first instance then lies wholly in view.
  void TakeInTheView();

  /// The loose piece that lies most clearly on top, once the table is at rest.
  int ChooseLoosePiece();
  /// Presses on a piece and keeps hold of it. Returns where it lay.
  QPointF PickUp(int _piece);
  void Carry(int _piece, QPointF _boardPoint);
  void LetGo();
  /// Drops the held piece close to its place, and sees it settle there.
  void PutInPlace(int _piece);
  /// Puts any loose piece in its place, and says which.
  int PlaceAPiece();

  /// Where the piece's dot is, unless it is hidden.
  std::optional<QPointF> Locate(int _piece) const;
  void WaitUntilAt(int _piece, QPointF _boardPoint, double _tolerance);
  std::set<int> PlacedPieces() const;
  /// The placed pieces, but only once no piece has moved for a while. A piece that settles in its
  /// place rises first, and on the way it looks loose, larger than the rest, or already placed.
  std::optional<std::set<int>> SettledPlacement();
  /// The width in pixels of the name label about there, or 0 if there is none.
  int LabelWidthAt(QPointF _boardPoint) const;

 private:
  QPointF WaitUntilStill(int _piece);
  QPointF ToScreen(QPointF _boardPoint) const;
  QPointF ToBoard(QPointF _screenPoint) const;

  using Spots = std::array<std::optional<QPointF>, PIECES>;
  /// Where each dot is, unless it is hidden.
  Spots LocateAll() const;
  static std::set<int> InPlace(const Spots& _spots);

  Player& player;
  // On the screen.
  QRectF board;
  QPointF pointer;
  // What the last look at a table in motion saw, and when.
  Spots lastSpots;
  std::chrono::steady_clock::time_point stillSince;
};

}  // namespace piecemeal::e2e
