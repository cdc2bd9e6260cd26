#include "platform/piece_shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace piecemeal {
namespace {

constexpr int SETS = PieceShape::SETS_PER_AXIS;
constexpr int TYPES_PER_ROW = 3;

/// Any seed gives pieces that fit; this one gives every arrangement of tabs, and no row of tabs
/// that all point one way.
constexpr std::uint64_t CUT_SEED = 2501;

struct Range {
  float low;
  float high;
};

// The proportions of a tab, in cells.
constexpr Range NECK_CENTRE{0.45F, 0.55F};
constexpr Range NECK_HALF_WIDTH{0.072F, 0.092F};
constexpr Range HEAD_LEAN{-0.022F, 0.022F};
constexpr Range HEAD_HALF_WIDTH{0.128F, 0.156F};
constexpr Range HEAD_TOP{0.225F, 0.265F};
constexpr Range SHOULDER_DIP{0.022F, 0.055F};
constexpr Range CORNER_SWING{-0.012F, 0.022F};
constexpr float HEAD_FLATTENING = 0.82F;
constexpr float NECK_HEIGHT = 0.062F;
constexpr float SHOULDER_WIDTH = 0.085F;
/// How far along a tangent a control point lies for a cubic curve to pass as a quarter of an
/// ellipse.
constexpr float QUARTER_ARC = 0.5523F;
/// Most pieces have the classic two tabs opposite two blanks; this share of the cuts breaks that
/// pattern.
constexpr float ODD_TAB_SHARE = 0.25F;

/// Gives each cut its own numbers, the same on every machine.
class CutDice {
 public:
  explicit CutDice(std::uint64_t _cut) : state(CUT_SEED * PieceShape::COUNT + _cut) {}

  float Roll(Range _range) {
    // Folding the high half in keeps neighbouring cuts from rolling related numbers.
    for (int round = 0; round < 2; ++round)
      state = (state ^ (state >> HALF_BITS)) * ODD_MULTIPLIER + 1;
    return glm::mix(_range.low, _range.high,
                    std::ldexp(static_cast<float>(state >> HALF_BITS), -HALF_BITS));
  }

 private:
  static constexpr int HALF_BITS = 32;
  static constexpr std::uint64_t ODD_MULTIPLIER = 0x9E3779B97F4A7C15;

  std::uint64_t state;
};

using Curve = std::array<glm::vec2, 4>;

void AppendCurve(CellPath& _path, const Curve& _curve, int _steps) {
  for (int step = 1; step < _steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(_steps);
    const float s = 1 - t;
    _path.push_back(s * s * s * _curve[0] + 3 * s * s * t * _curve[1] + 3 * s * t * t * _curve[2] +
                    t * t * t * _curve[3]);
  }
  _path.push_back(_curve[3]);
}

/// From a corner (x is 0 or 1) along the shoulder, through the neck and round the head up to its
/// top.
CellPath HalfCut(float _cornerX, float _neckCentre, glm::vec2 _top, CutDice& _dice, int _steps) {
  const float inward = _cornerX == 0 ? 1.0F : -1.0F;
  const float headHalfWidth = _dice.Roll(HEAD_HALF_WIDTH);
  const float dip = _dice.Roll(SHOULDER_DIP);

  const glm::vec2 corner{_cornerX, 0};
  const glm::vec2 neck{_neckCentre - inward * _dice.Roll(NECK_HALF_WIDTH), NECK_HEIGHT - dip};
  const glm::vec2 shoulder{neck.x - inward * SHOULDER_WIDTH, -dip};
  const glm::vec2 cheek{_top.x - inward * headHalfWidth, _top.y - headHalfWidth * HEAD_FLATTENING};
  const glm::vec2 run{(shoulder.x - corner.x) / 3, 0};
  const glm::vec2 rise{0, (cheek.y - neck.y) * 0.45F};

  const auto arcTowards = [](glm::vec2 _from, glm::vec2 _corner) {
    return glm::mix(_from, _corner, QUARTER_ARC);
  };
  const glm::vec2 neckFoot{neck.x, shoulder.y};
  const glm::vec2 headCorner{cheek.x, _top.y};
  const std::array<Curve, 4> curves = {{
      {corner, corner + run + glm::vec2(0, _dice.Roll(CORNER_SWING)), shoulder - run, shoulder},
      {shoulder, arcTowards(shoulder, neckFoot), arcTowards(neck, neckFoot), neck},
      {neck, neck + rise, cheek - rise, cheek},
      {cheek, arcTowards(cheek, headCorner), arcTowards(_top, headCorner), _top},
  }};

  CellPath path{corner};
  for (const Curve& curve : curves) AppendCurve(path, curve, _steps);
  return path;
}

/// The cut above (or, when upright, to the left of) a set, counted from 0. It runs from (0, 0) to
/// (1, 0).
CellPath Cut(int _row, int _column, bool _upright, int _steps) {
  CutDice dice(static_cast<std::uint64_t>((_row * SETS + _column) * 2 + (_upright ? 1 : 0)));
  const bool classic = ((_row + _column) % 2 == 0) == _upright;
  const bool odd = dice.Roll({0, 1}) < ODD_TAB_SHARE;
  const float neckCentre = dice.Roll(NECK_CENTRE);
  const float lean = dice.Roll(HEAD_LEAN);
  const glm::vec2 top{neckCentre + lean, dice.Roll(HEAD_TOP)};

  CellPath path = HalfCut(0, neckCentre, top, dice, _steps);
  const CellPath secondHalf = HalfCut(1, neckCentre, top, dice, _steps);
  path.insert(path.end(), secondHalf.rbegin() + 1, secondHalf.rend());
  if (classic == odd) {
    for (glm::vec2& point : path) point.y = -point.y;
  }
  return path;
}

}  // namespace

int PieceShape::Index() const {
  return ((rowSet - 1) * SETS + columnSet - 1) * TYPES + static_cast<int>(type);
}

PieceShape PieceShape::FromIndex(int _index) {
  const int set = _index / TYPES;
  return {static_cast<std::uint8_t>(set / SETS + 1), static_cast<std::uint8_t>(set % SETS + 1),
          static_cast<PieceType>(_index % TYPES)};
}

bool PieceShape::IsStraight(PieceSide _side) const {
  const bool upright = _side == PieceSide::LEFT || _side == PieceSide::RIGHT;
  const bool first = _side == PieceSide::LEFT || _side == PieceSide::TOP;
  const int place =
      upright ? static_cast<int>(type) % TYPES_PER_ROW : static_cast<int>(type) / TYPES_PER_ROW;
  return place == (first ? 0 : TYPES_PER_ROW - 1);
}

CellPath SidePath(PieceShape _shape, PieceSide _side, int _curveSteps) {
  const bool upright = _side == PieceSide::LEFT || _side == PieceSide::RIGHT;
  const int down = _side == PieceSide::BOTTOM ? 1 : 0;
  const int across = _side == PieceSide::RIGHT ? 1 : 0;

  CellPath path = _shape.IsStraight(_side)
                      ? CellPath{{0, 0}, {1, 0}}
                      : Cut((_shape.rowSet - 1 + down) % SETS,
                            (_shape.columnSet - 1 + across) % SETS, upright, _curveSteps);
  for (glm::vec2& point : path)
    point = (upright ? glm::vec2(point.y, point.x) : point) + glm::vec2(across, down);
  if (_side == PieceSide::BOTTOM || _side == PieceSide::LEFT)
    std::reverse(path.begin(), path.end());
  return path;
}

CellPath PieceOutline(PieceShape _shape, int _curveSteps) {
  CellPath outline;
  for (const PieceSide side : PIECE_SIDES) {
    const CellPath path = SidePath(_shape, side, _curveSteps);
    outline.insert(outline.end(), path.begin(), path.end() - 1);
  }
  return outline;
}

bool PieceContains(PieceShape _shape, glm::vec2 _cellPoint) {
  if (std::min(_cellPoint.x, _cellPoint.y) < -TAB_REACH ||
      std::max(_cellPoint.x, _cellPoint.y) > 1 + TAB_REACH) {
    return false;
  }
  const CellPath outline = PieceOutline(_shape, FINEST_CURVE_STEPS);
  bool inside = false;
  glm::vec2 from = outline.back();
  for (const glm::vec2 to : outline) {
    if ((from.y > _cellPoint.y) != (to.y > _cellPoint.y) &&
        _cellPoint.x < glm::mix(from.x, to.x, (_cellPoint.y - from.y) / (to.y - from.y))) {
      inside = !inside;
    }
    from = to;
  }
  return inside;
}

}  // namespace piecemeal
