/*
 * Picks pieces up, carries them with the pointer and puts them down. Picking up fills `heldPieces`
 * with the groups of the piece that was hit, which becomes `activePiece`, and of the selection.
 * Each drag moves those groups by the change in the pointer's table point and records a velocity.
 * The drop averages the recent velocities into a throw, empties the hand, and only then passes the
 * pieces to the connector and reports to the hooks.
 */
#include "engine/hand.h"

#include <numeric>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/geometry.h"
#include "engine/picker.h"

namespace piecemeal {
namespace {

constexpr std::size_t DRAG_HISTORY_COUNT = 3;
constexpr float CLIMB_SPEED = 0.3F;
/// The share of the screen, at each edge, in which a drag pans the view.
constexpr float EDGE_PAN_MARGIN = 0.1F;
/// Two pieces may overlap when their centres are closer than this many diagonals of a cell.
constexpr float OVERLAP_REACH = 1.1F;

bool IsGliding(const Piece& _piece) { return _piece.AnyInGroup(&Piece::animated); }

/// Half the size of the upright rectangle around a piece or the box.
glm::vec2 HalfBounds(const PieceGrid& _grid, const Piece& _piece) {
  const glm::vec2 half = _grid.Extent(_piece) / 2.0F;
  const Rotation rotation(_piece.angle);
  // Half sizes of 2 by 1 become 1 by 2 when turned by 90 degrees.
  return glm::abs(rotation * glm::vec2(half.x, 0)) + glm::abs(rotation * glm::vec2(0, half.y));
}

/// By groups, because another player's move may have joined further pieces to those that were
/// picked up.
void MoveBy(const PieceGrid& _grid, const PieceList& _held, glm::vec3 _offset) {
  for (Piece* leader : OnePerGroup(_held)) {
    leader->position += _offset;
    PositionConnectedPiecesRelativeToPiece(_grid, *leader);
  }
}

/// How far the held pieces must rise to pass over the heaps that they touch, instead of through
/// them. It comes on top of the lift, which clears only two or three pieces.
float RiseOverHeaps(const PieceGrid& _grid, const PieceList& _held) {
  std::vector<glm::vec3> undersides;
  undersides.reserve(_held.size());
  for (const Piece* piece : _held) undersides.push_back(_grid.Centre(*piece));
  // A piece whose top is no higher than this cannot make any held piece rise, so it is skipped
  // early.
  const float lowest = std::ranges::min(undersides, {}, [](glm::vec3 _at) { return _at.z; }).z;
  const float reach = OVERLAP_REACH * glm::length(_grid.CellSize());

  float rise = 0;
  for (const Piece* other : _grid.Pieces()) {
    const float top = other->position.z + _grid.PieceThickness();
    if (top <= lowest || !other->IsOnTable() || other->IsCarried()) continue;
    const glm::vec2 centre = _grid.Centre(*other);
    for (const glm::vec3 underside : undersides) {
      // A top at 0.30 below a held piece at 0.25 asks for 0.05. The largest such demand lifts
      // everything held, so the pieces keep their heights relative to one another.
      if (glm::distance(glm::vec2(underside), centre) < reach)
        rise = std::max(rise, top - underside.z);
    }
  }
  return rise;
}

}  // namespace

bool Hand::CanTake(const Piece& _piece) {
  return _piece.IsMovable() && !_piece.reserved && !IsGliding(_piece);
}

bool Hand::AttemptActivatePiece(glm::vec2 _position) {
  if (activePiece != nullptr) return true;
  const std::optional<PieceHit> hit = Pick(grid, camera.Eye(), _position, &CanTake);
  if (!hit) return false;

  activePiece = hit->piece;
  activePoint = camera.GetWorldPoint(_position);
  prevDragVelocities.clear();
  // Must come before the selected pieces are listed: dragging an unselected piece leaves the
  // former selection behind.
  if (!activePiece->selected) selection.DeselectAllPieces();

  PieceList taken = selection.GetSelectedPiecesList();
  taken.insert(taken.begin(), activePiece);
  for (Piece* leader : OnePerGroup(taken)) {
    // `CanTake` was asked only about the piece that was hit, so another selected one may still be
    // gliding.
    if (IsGliding(*leader)) continue;
    grid.Lift(*leader);
    PositionConnectedPiecesRelativeToPiece(grid, *leader);
    ActivatePiece(*leader);
    for (Piece* member : *leader->group) ActivatePiece(*member);
  }
  return true;
}

Piece* Hand::GetPieceAtPosition(glm::vec2 _position) const {
  const std::optional<PieceHit> hit = Pick(grid, camera.Eye(), _position, [](const Piece& _piece) {
    return _piece.IsMovable() && !_piece.held;
  });
  return hit ? hit->piece : nullptr;
}

void Hand::DragActivePiece(glm::vec2 _position, bool _recordDragVector) {
  if (activePiece == nullptr) return;
  const auto seconds = static_cast<float>(clock.UnscaledDeltaTime());
  // Where the pointer's ray misses the plane the pieces stay put, but the view can still pan.
  if (const std::optional<glm::vec3> point =
          camera.Eye().ScreenPointToRay(_position).AtHeight(PLACED_LEVEL)) {
    const glm::vec3 dragVector =
        *point - activePoint + glm::vec3(0, 0, IsAgainstBox() ? CLIMB_SPEED * seconds : 0);
    MoveBy(grid, heldPieces, dragVector);
    // Heaps are looked for at the new place. This rise is not part of `dragVector`, so it adds
    // nothing to a throw.
    if (const float rise = RiseOverHeaps(grid, heldPieces); rise > 0)
      MoveBy(grid, heldPieces, {0, 0, rise});
    if (_recordDragVector && seconds > 0) prevDragVelocities.push_back(dragVector / seconds);
    if (prevDragVelocities.size() > DRAG_HISTORY_COUNT) prevDragVelocities.pop_front();
    activePoint = *point;
  }
  PanNearEdges(_position);
}

void Hand::DropActivePiece() {
  if (activePiece == nullptr) return;
  Piece& dropped = *activePiece;
  // Gathered now, because `DeactivateActivePiece` empties `heldPieces`.
  const PieceList leaders = OnePerGroup(heldPieces);
  const bool isPiece = dropped.IsPuzzlePiece();
  const float progressBefore = board.PuzzleProgress();
  const glm::vec3 velocity = ThrowVelocity();
  if (isPiece) score.IncrementPuzzleMoves();
  DeactivateActivePiece();

  // With several pieces selected, each group is put down with the same velocity and without
  // snapping, and the hook gets an empty result.
  if (selection.Count() > 1) {
    for (Piece* leader : leaders)
      connector.DropPiece(*leader, velocity, Snapping::NONE, host.LocalUserID());
    hooks.DropActivePieceHandler(dropped, velocity, isPiece, {});
    return;
  }
  const DropResult result =
      connector.DropPiece(dropped, velocity, Snapping::NEIGHBOURS_AND_BOARD, host.LocalUserID());
  hooks.DropActivePieceHandler(dropped, velocity, isPiece, result);
  const float progress = board.PuzzleProgress();
  if (progress > progressBefore)
    hooks.ProgressHandler(progressBefore, progress, grid.PiecesPlaced());
}

void Hand::DeactivateActivePiece() {
  // The list is emptied before the hooks run, while `activePiece` stays set so that they can be
  // told which piece was the active one.
  for (Piece* piece : std::exchange(heldPieces, {})) DeactivatePiece(*piece);
  activePiece = nullptr;
}

// Losing a piece of the active group empties the whole hand, without a throw. Another held piece
// leaves by itself.
void Hand::LetGoOf(Piece& _piece) {
  if (IsActive(_piece)) {
    DeactivateActivePiece();
  } else if (_piece.held) {
    std::erase(heldPieces, &_piece);
    DeactivatePiece(_piece);
  }
}

bool Hand::IsActive(const Piece& _object) const {
  return activePiece != nullptr && activePiece->group == _object.group;
}

Piece* Hand::TurnablePiece() const {
  return grid.rotatePieces && selection.Count() <= 1 ? activePiece : nullptr;
}

void Hand::ActivatePiece(Piece& _piece) {
  // A piece that is already held is neither listed nor reported twice, so a leader may turn up
  // again among its group's members.
  if (std::exchange(_piece.held, true)) return;
  heldPieces.push_back(&_piece);
  hooks.ActivatePieceHandler(_piece, &_piece == activePiece);
}

void Hand::DeactivatePiece(Piece& _piece) {
  hooks.DeactivatePieceHandler(_piece, &_piece == activePiece);
  _piece.held = false;
}

bool Hand::IsAgainstBox() const {
  const Piece& box = grid.box;
  if (!box.IsMovable() || activePiece == &box ||
      activePiece->position.z > box.position.z + grid.Extent(box).z)
    return false;
  // Centres 5 apart with half sizes of 3 and 2.5 leave a gap of -0.5, which is an overlap. Both
  // axes must overlap for the piece to climb.
  const glm::vec2 gap = glm::abs(glm::vec2(grid.Centre(*activePiece) - grid.Centre(box))) -
                        HalfBounds(grid, *activePiece) - HalfBounds(grid, box);
  return gap.x <= 0 && gap.y <= 0;
}

void Hand::PanNearEdges(glm::vec2 _position) {
  const glm::vec2 margin = camera.Eye().viewport * EDGE_PAN_MARGIN;
  // Zero away from the edges. On a view 1000 wide the margin is 100, so a pointer at 950 gives 0.5
  // and one at 50 gives -0.5.
  const glm::vec2 depth =
      (_position - glm::clamp(_position, margin, camera.Eye().viewport - margin)) / margin;
  const float strength = std::min(1.0F, std::max(std::abs(depth.x), std::abs(depth.y)));
  camera.PanTowardsEdge(_position, glm::sign(depth), strength * quality.SmoothedFrameTime());
}

glm::vec3 Hand::ThrowVelocity() const {
  // Without a recorded drag there is no throw, and no division by zero below.
  if (prevDragVelocities.empty()) return {};
  const glm::vec3 sum =
      std::accumulate(prevDragVelocities.begin(), prevDragVelocities.end(), glm::vec3(0));
  return ClampLength(sum / static_cast<float>(prevDragVelocities.size()),
                     MAX_DROPPED_PIECE_VELOCITY);
}

}  // namespace piecemeal
