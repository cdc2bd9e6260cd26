#include "e2e/driver/swatch_table.h"

#include <QPainter>
#include <array>

namespace piecemeal::e2e {
namespace {

// The dots' hues keep clear of the reds and browns of the mat, the wood and the buttons.
constexpr int FIRST_HUE = 60;
constexpr int HUE_STEP = 30;
/// In cells. No blank cuts this deep into a piece.
constexpr double DOT_RADIUS = 0.16;
/// In cells. The table accepts a piece that is twice as far from its place.
constexpr double CLOSE = 0.1;
/// In cells: a piece on the board lies exactly in its place.
constexpr double EXACT = 0.06;

/// The pixels of one colour.
struct Patch {
  void Add(int _x, int _y) {
    bounds |= QRect(_x, _y, 1, 1);
    ++area;
  }
  QPointF Center() const { return QRectF(bounds).center(); }

  QRect bounds;
  int area = 0;
};

struct Sight {
  std::array<Patch, SwatchTable::PIECES> dots;
  Patch mat;
};

Sight Look(const QImage& _shot) {
  constexpr int HUE_TOLERANCE = 7;
  constexpr int VIVID = 215;
  constexpr int BRIGHT = 120;
  constexpr int RUN = 3;

  const auto kindOf = [](QRgb _pixel) {
    const int high = std::max({qRed(_pixel), qGreen(_pixel), qBlue(_pixel)});
    const int low = std::min({qRed(_pixel), qGreen(_pixel), qBlue(_pixel)});
    if (high < BRIGHT || (high - low) * 255 < VIVID * high) return -1;
    const int hue = (QColor(_pixel).hsvHue() + HUE_TOLERANCE) % 360;
    return hue % HUE_STEP <= 2 * HUE_TOLERANCE ? hue / HUE_STEP : -1;
  };

  // Stray pixels of any colour turn up along edges, so only runs of them count.
  Sight sight;
  for (int y = 0; y < _shot.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(_shot.constScanLine(y));
    int previous = -1;
    int run = 0;
    for (int x = 0; x < _shot.width(); ++x) {
      const int kind = kindOf(row[x]);
      run = kind == std::exchange(previous, kind) ? run + 1 : 1;
      if (kind < 0 || run < RUN) continue;
      const int piece = kind - FIRST_HUE / HUE_STEP;
      if (kind == 0) sight.mat.Add(x - RUN / 2, y);
      if (piece >= 0 && piece < SwatchTable::PIECES) sight.dots.at(piece).Add(x - RUN / 2, y);
    }
  }
  return sight;
}

bool Near(std::optional<QPointF> _point, QPointF _target, double _distance) {
  return _point && QLineF(*_point, _target).length() <= _distance;
}

}  // namespace

QImage SwatchTable::Picture() {
  constexpr int CELL = 300;
  QImage picture(SIDE * CELL, SIDE * CELL, QImage::Format_RGB32);
  // The app would take a pure grey for a download that was cut short.
  picture.fill(QColor(144, 140, 136));
  QPainter painter(&picture);
  painter.scale(CELL, CELL);
  painter.setPen(Qt::NoPen);
  for (int piece = 0; piece < PIECES; ++piece) {
    painter.setBrush(QColor::fromHsv(FIRST_HUE + piece * HUE_STEP, 255, 240));
    painter.drawEllipse(HomeOf(piece), DOT_RADIUS, DOT_RADIUS);
  }
  painter.end();
  return picture;
}

QPointF SwatchTable::HomeOf(int _piece) {
  const int row = _piece / SIDE;
  return {_piece % SIDE + 0.5, row + 0.5};
}

void SwatchTable::TakeInTheView() {
  // From as far away as the camera goes, the board takes this share of the screen's height.
  constexpr double SHARE = 0.357;
  const QPoint middle = QPoint(Desktop::SCREEN.width(), Desktop::SCREEN.height()) / 2;
  const double side = SHARE * Desktop::SCREEN.height();
  board = QRectF(middle - QPointF(side, side) / 2, QSizeF(side, side));

  player.WaitFor("Leave the puzzle");
  player.Screen().MovePointer(middle);
  player.WaitUntil("a view of the whole table", [&] {
    player.Screen().Click(Button::WheelDown, 3);
    const QRect mat = Look(player.Screen().Screenshot()).mat.bounds;
    return !mat.isEmpty() && board.adjusted(-3, -3, 3, 3).contains(mat);
  });
}

int SwatchTable::ChooseLoosePiece() {
  std::set<int> placed;
  player.WaitUntil("the table to come to rest", [&] {
    const std::optional<std::set<int>> settled = SettledPlacement();
    if (settled) placed = *settled;
    return settled.has_value();
  });
  const Sight sight = Look(player.Screen().Screenshot());
  int best = -1;
  int largest = 0;
  for (int piece = 0; piece < PIECES; ++piece) {
    if (placed.contains(piece) || sight.dots.at(piece).area <= largest) continue;
    best = piece;
    largest = sight.dots.at(piece).area;
  }
  if (best < 0) throw Stuck(player.Name() + " sees no loose piece");
  return best;
}

QPointF SwatchTable::PickUp(int _piece) {
  const QPointF at = WaitUntilStill(_piece);
  // A piece that is held near the edge of the screen pans the view, so it is drawn inwards at once.
  pointer = (ToScreen(at) + board.center()) / 2;
  player.Screen().BeginDrag(ToScreen(at).toPoint(), pointer.toPoint());
  return at;
}

void SwatchTable::Carry(int _piece, QPointF _boardPoint) {
  // It comes to rest in small steps, each seen on the screen: let go at speed, it would be thrown.
  QPointF at = ToBoard(pointer);
  for (const double shortfall : {0.6, 0.4, 0.25, 0.12, 0.0}) {
    const QPointF next = _boardPoint + QPointF(0, shortfall);
    const double tolerance = EXACT + QLineF(at, next).length() / 5;
    pointer += ToScreen(next) - ToScreen(at);
    player.Screen().MovePointer(pointer.toPoint());
    WaitUntilAt(_piece, next, tolerance);
    at = WaitUntilStill(_piece);
  }
}

void SwatchTable::LetGo() { player.Screen().EndDrag(); }

void SwatchTable::PutInPlace(int _piece) {
  Carry(_piece, HomeOf(_piece) + QPointF(CLOSE, 0));
  LetGo();
  player.WaitUntil("a piece to settle in its place",
                   [&] { return PlacedPieces().contains(_piece); });
}

int SwatchTable::PlaceAPiece() {
  const int piece = ChooseLoosePiece();
  PickUp(piece);
  PutInPlace(piece);
  return piece;
}

std::optional<QPointF> SwatchTable::Locate(int _piece) const { return LocateAll().at(_piece); }

void SwatchTable::WaitUntilAt(int _piece, QPointF _boardPoint, double _tolerance) {
  player.WaitUntil(QString("piece %1 to arrive").arg(_piece),
                   [&] { return Near(Locate(_piece), _boardPoint, _tolerance); });
}

QPointF SwatchTable::WaitUntilStill(int _piece) {
  std::optional<QPointF> at;
  player.WaitUntil(QString("piece %1 to lie still").arg(_piece), [&] {
    const std::optional<QPointF> before = std::exchange(at, Locate(_piece));
    return at && Near(before, *at, EXACT / 2);
  });
  return at.value_or(QPointF());
}

std::set<int> SwatchTable::PlacedPieces() const { return InPlace(LocateAll()); }

std::optional<std::set<int>> SwatchTable::SettledPlacement() {
  // Longer than a piece takes to rise and settle.
  constexpr std::chrono::milliseconds REST(600);
  const Spots spots = LocateAll();
  const auto now = std::chrono::steady_clock::now();
  for (int piece = 0; piece < PIECES; ++piece) {
    const std::optional<QPointF>& before = lastSpots.at(piece);
    const std::optional<QPointF>& spot = spots.at(piece);
    if (before.has_value() != spot.has_value() || (spot && !Near(before, *spot, EXACT / 2))) {
      lastSpots = spots;
      stillSince = now;
      return std::nullopt;
    }
  }
  if (now - stillSince < REST) return std::nullopt;
  return InPlace(spots);
}

int SwatchTable::LabelWidthAt(QPointF _boardPoint) const {
  constexpr QColor OUTLINE(0xFF, 0x79, 0x17);
  constexpr int TOLERANCE = 30;
  const QPointF reach(1.5, 0.8);
  const QImage shot = player.Screen().Screenshot().copy(
      QRectF(ToScreen(_boardPoint - reach), ToScreen(_boardPoint + reach)).toRect());

  Patch outline;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      const int difference = std::abs(pixel.red() - OUTLINE.red()) +
                             std::abs(pixel.green() - OUTLINE.green()) +
                             std::abs(pixel.blue() - OUTLINE.blue());
      if (difference < TOLERANCE) outline.Add(x, y);
    }
  }
  return outline.bounds.width();
}

SwatchTable::Spots SwatchTable::LocateAll() const {
  const Sight sight = Look(player.Screen().Screenshot());
  Spots spots;
  for (int piece = 0; piece < PIECES; ++piece) {
    const Patch& dot = sight.dots.at(piece);
    if (dot.area > 0) spots.at(piece) = ToBoard(dot.Center());
  }
  return spots;
}

std::set<int> SwatchTable::InPlace(const Spots& _spots) {
  std::set<int> placed;
  for (int piece = 0; piece < PIECES; ++piece) {
    if (Near(_spots.at(piece), HomeOf(piece), EXACT)) placed.insert(piece);
  }
  return placed;
}

QPointF SwatchTable::ToScreen(QPointF _boardPoint) const {
  return board.topLeft() + _boardPoint * board.width() / SIDE;
}

QPointF SwatchTable::ToBoard(QPointF _screenPoint) const {
  return (_screenPoint - board.topLeft()) * SIDE / board.width();
}

}  // namespace piecemeal::e2e
