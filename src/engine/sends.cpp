/*
 * Glides pieces to an end point over time and then drops them through the connector. A send waits
 * out its delay as a task, `SetOff` turns it into a glide, `Update` poses it each time it is
 * called, and `Finish` drops it when it is due. Start, angle and group are read at set-off, not
 * when the send was made, because the piece may change while it waits.
 */
#include "engine/sends.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/geometry.h"
#include "engine/hand.h"

namespace piecemeal {
namespace {

/// No honest move ends outside these bounds. One that did could glide for years, or fall for hours.
constexpr glm::vec3 LOWEST_END(-4 * MAX_BOUND_LIMIT, -4 * MAX_BOUND_LIMIT, TABLE_LEVEL);
constexpr glm::vec3 HIGHEST_END(4 * MAX_BOUND_LIMIT, 4 * MAX_BOUND_LIMIT, 2);

}  // namespace

void Sends::SendPiece(Send _send) {
  if (_send.delay > 0) {
    tasks.After(_send.delay, [this, _send] { SetOff(_send); });
  } else {
    SetOff(std::move(_send));
  }
}

void Sends::FinishAround(const Piece& _piece) {
  Finish([&](const Glide& _glide) { return Adjoins(*_glide.send.piece, _piece); });
}

void Sends::FinishAll() {
  Finish([](const Glide&) { return true; });
}

void Sends::Update() {
  const double now = clock.UnscaledTime();
  // Due glides go first. One that covers no distance has a duration of 0 and ends here, before the
  // division below.
  Finish([now](const Glide& _glide) {
    return now - _glide.startTime >= _glide.duration || _glide.send.piece->IsPlaced();
  });
  for (const Glide& glide : glides)
    Pose(glide, SmoothStep(static_cast<float>((now - glide.startTime) / glide.duration)));
}

void Sends::Clear() {
  // The pieces stay where they are: nothing is dropped and no `afterwards` runs.
  for (const Glide& glide : glides) glide.send.piece->animated = false;
  glides.clear();
}

void Sends::SetOff(Send _send) {
  Piece& piece = *_send.piece;
  // Two glides must not pose the same group. Ending the earlier one drops it, which can place the
  // piece or join it to others, so the checks below have to follow.
  Finish([&piece](const Glide& _glide) { return _glide.send.piece->group == piece.group; });
  if (!piece.IsMovable() || piece.AnyInGroup(&Piece::held)) {
    if (_send.afterwards) _send.afterwards();
    return;
  }
  if (_send.seat) {
    if (piece.IsInGroup() || piece.reserved) return;
    // The seat is meant for the pivot, so the offset is what the pivot still lacks. With the pivot
    // at (1, 2) and a seat at (4, 6) it is (3, 4); the lift in z is kept.
    _send.offset = {*_send.seat - glm::vec2(grid.Pivot(piece)), _send.offset.z};
    _send.endAngle = piece.angle;
  }

  _send.endAngle = NormalizeAngle(FiniteOr(_send.endAngle, piece.angle));
  _send.dropVelocity =
      ClampLength(FiniteOr(_send.dropVelocity, {}), Hand::MAX_DROPPED_PIECE_VELOCITY);
  const glm::vec3 start = FiniteOr(piece.position, {});
  const glm::vec3 end = glm::clamp(start + FiniteOr(_send.offset, {}), LOWEST_END, HIGHEST_END);
  const double duration = glm::distance(start, end) / _send.speed;
  piece.animated = true;
  glides.push_back({std::move(_send), start, end, piece.angle, clock.UnscaledTime(), duration});
}

void Sends::Pose(const Glide& _glide, float _progress) const {
  Piece& piece = *_glide.send.piece;
  if (piece.IsPlaced()) return;
  piece.position = glm::mix(_glide.start, _glide.end, _progress);
  piece.angle = std::lerp(_glide.startAngle, _glide.send.endAngle, _progress);
  PositionConnectedPiecesRelativeToPiece(grid, piece);
}

void Sends::Finish(const std::function<bool(const Glide&)>& _isDue) {
  // A drop merges groups and calls hooks, so the search starts over after each.
  for (auto due = std::ranges::find_if(glides, _isDue); due != glides.end();
       due = std::ranges::find_if(glides, _isDue)) {
    // The glide is taken out of the list before the drop, as the hooks and `afterwards` may start
    // new glides and so invalidate `due`.
    const Glide glide = std::move(*due);
    glides.erase(due);
    const Send& send = glide.send;
    if (!send.piece->IsPlaced()) {
      Pose(glide, 1);
      send.piece->animated = false;
      connector.DropPiece(*send.piece, send.dropVelocity, send.snapping, send.creditUserID);
    }
    if (send.afterwards) send.afterwards();
  }
}

// Neighbours are looked up by place in the grid, not by where they lie on the table.
bool Sends::Adjoins(const Piece& _piece, const Piece& _other) const {
  if (_piece.group == _other.group) return true;
  return std::ranges::any_of(*_piece.group, [&](const Piece* _member) {
    return std::ranges::any_of(SIDES, [&](const Side& _side) {
      const Piece* neighbour = grid.PlaceToPiece(_member->place + _side.step);
      return neighbour != nullptr && neighbour->group == _other.group;
    });
  });
}

}  // namespace piecemeal
