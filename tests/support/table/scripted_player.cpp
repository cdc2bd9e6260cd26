/*
 * Plays the table as a person would, with nothing but pointer, button and wheel, and looks at the
 * table's state to decide where to point and whether it worked. The high-level moves are built
 * from PickUp, DragTo and Drop, and those from PointAt, Press and Release, which each run a frame
 * so that the table sees every step. World positions are projected anew as the script goes,
 * because the camera may move in between. A step that cannot succeed throws, except that PickUp
 * returns false.
 */
#include "support/table/scripted_player.h"

#include <stdexcept>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/geometry.h"
#include "engine/picker.h"

namespace piecemeal {
namespace {

/// No step of a script takes this many frames, or tries, unless something is wrong.
constexpr int MAX_FRAMES = 4000;
constexpr int MAX_TRIES = 50;
/// The table makes a throw of the last three frames.
constexpr int THROW_FRAMES = 3;
/// Longer than a click, and longer than a tap.
constexpr float HOLD_SECONDS = 0.21F;
constexpr float PAN_SECONDS = 0.55F;
/// As shares of the screen: further than a click may stray, and clear of the edges that pan.
constexpr float CLICK_SLOP = 0.01F;
constexpr float SCREEN_MARGIN = 0.11F;
constexpr float ZOOM_OUT_NOTCHES = -100;

void Require(bool _condition, std::string_view _failure, std::string_view _name = "") {
  if (!_condition)
    throw std::runtime_error(fmt::format("The scripted player {} {}", _failure, _name));
}

}  // namespace

bool ScriptedPlayer::PickUp(std::string_view _name) {
  const Piece& piece = Find(_name);
  for (int frame = 0; frame < MAX_FRAMES && piece.AnyInGroup(&Piece::animated); ++frame) runFrame();
  BringIntoView(piece);
  // A piece that is fixed or reserved is not uncovered first but pressed where it lies, leaving it
  // to the table to refuse. If the press took hold of something else, that is dropped again.
  Press(piece.IsMovable() && !piece.reserved ? Uncover(piece) : ScreenPointOf(piece));
  if (table.GetActivePiece() == &piece) return true;
  Drop();
  return false;
}

void ScriptedPlayer::DragTo(glm::vec2 _position) {
  // The goal is for the pointer, not the piece, so that the grip is kept. A piece at x = 1 held at
  // x = 1.2 and bound for x = 3 needs the pointer at x = 3.2.
  const glm::vec3 goal = table.camera.GetWorldPoint(input.PointerPosition()) +
                         glm::vec3(_position - glm::vec2(Held().position), 0);
  // Counts frames in a row with the pointer resting on the goal; any movement starts again from 0.
  // Resting for as long as a throw is measured lets the piece be released without speed.
  int stillFrames = 0;
  for (int frame = 0; stillFrames < THROW_FRAMES; ++frame) {
    Require(frame < MAX_FRAMES, "cannot get there with", Held().name);
    const glm::vec2 point = Project(goal);
    const glm::vec2 middle = table.camera.Eye().viewport / 2.0F;
    // Distance from the middle, with 1 at the edge of the screen. A goal at (2, 0.5) is divided by
    // 2, so the pointer goes to (1, 0.25), on the edge in the same direction.
    const glm::vec2 reach = glm::abs(point - middle) / middle;
    stillFrames = point == input.PointerPosition() && IsInMidScreen(point) ? stillFrames + 1 : 0;
    // Pushing against the edge of the screen brings the goal into view.
    PointAt(IsInMidScreen(point) ? point : middle + (point - middle) / std::max(reach.x, reach.y));
  }
}

void ScriptedPlayer::Drop() {
  // A quick release close to the point of the press would count as a click, so the button is held
  // beyond that time first.
  if (glm::distance(pressPoint, input.PointerPosition()) <
      CLICK_SLOP * table.camera.Eye().viewport.x)
    HoldUntil(HOLD_SECONDS);
  Release();
}

void ScriptedPlayer::Throw(glm::vec2 _velocity) {
  HoldUntil(HOLD_SECONDS);
  // One frame is timed to turn the velocity into a step per frame: at 0.025 seconds a frame, a
  // speed of 2 moves the pointer by 0.05 each time.
  const float before = table.score.GetElapsedTime();
  runFrame();
  const glm::vec3 step(_velocity * (table.score.GetElapsedTime() - before), 0);
  for (int frame = 0; frame < THROW_FRAMES; ++frame)
    PointAt(Project(table.camera.GetWorldPoint(input.PointerPosition()) + step));
  Release();
}

void ScriptedPlayer::Click(std::string_view _name) {
  Take(_name);
  Release();
}

void ScriptedPlayer::TurnUpright(std::string_view _name) {
  const Piece& piece = Find(_name);
  // Looks at the angle again after each click, and stops early if the piece can no longer be
  // moved.
  for (int clicks = 0; piece.IsMovable() && std::abs(TurnBetween(piece.angle, 0)) > 1; ++clicks) {
    Require(clicks < MAX_TRIES, "cannot turn", _name);
    Click(_name);
  }
}

void ScriptedPlayer::MoveTo(std::string_view _name, glm::vec2 _position) {
  Take(_name);
  DragTo(_position);
  Drop();
}

void ScriptedPlayer::DropInPlace(std::string_view _name) {
  TurnUpright(_name);
  // Asked after the turning; a piece that is already in place is left alone.
  if (!Find(_name).IsPlaced()) MoveTo(_name, table.grid.PiecePosition(Find(_name).place));
}

void ScriptedPlayer::JoinTo(std::string_view _name, std::string_view _neighbour) {
  TurnUpright(_neighbour);
  TurnUpright(_name);
  // Only once the piece is in hand is it certain that the neighbour need not be moved off it.
  Take(_name);
  DragTo(glm::vec2(Find(_neighbour).position) + table.grid.OffsetBetween(Find(_neighbour), Held()));
  Drop();
}

void ScriptedPlayer::Solve() {
  // Pieces that reached their place along with an earlier one are passed over by DropInPlace.
  for (const Piece* piece : table.grid.Pieces()) DropInPlace(piece->name);
}

Piece& ScriptedPlayer::Find(std::string_view _name) const {
  Piece* piece = table.GetObjectByName(_name);
  Require(piece != nullptr, "sees no piece", _name);
  return *piece;
}

glm::vec2 ScriptedPlayer::ScreenPointOf(const Piece& _piece) const {
  // The middle of the upper face, since that is what the camera sees.
  return Project(table.grid.Centre(_piece) + glm::vec3(0, 0, table.grid.Extent(_piece).z));
}

void ScriptedPlayer::Take(std::string_view _name) {
  Require(PickUp(_name), "cannot pick up", _name);
}

void ScriptedPlayer::BringIntoView(const Piece& _piece) {
  if (IsInMidScreen(ScreenPointOf(_piece))) return;
  const glm::vec2 middle = table.camera.Eye().viewport / 2.0F;
  input.Scroll(ZOOM_OUT_NOTCHES);
  // Runs a frame as well, so that the zoom has taken effect before the piece is looked for.
  PointAt(middle);
  for (int pans = 0; !IsInMidScreen(ScreenPointOf(_piece)); ++pans) {
    Require(pans < MAX_TRIES, "cannot get a view of", _piece.name);
    // A pan covers at most a quarter of the screen each way, which keeps the drag on the screen:
    // at a width of 800, one from the middle at 400 ends between 200 and 600. Longer ways take
    // several pans.
    PanBy(glm::clamp(middle - ScreenPointOf(_piece), -middle / 2.0F, middle / 2.0F));
  }
}

void ScriptedPlayer::PanBy(glm::vec2 _screenOffset) {
  // A spiral from the middle of the screen, to find bare table to take hold of.
  glm::vec2 point = table.camera.Eye().viewport / 2.0F;
  // Each step is longer than the last and turned further: 1 pixel at 20 degrees, 2 at 40, 3 at 60.
  for (int step = 0; FreePieceAt(point) != nullptr; ++step)
    point += glm::vec2(Rotation(static_cast<float>(step) * 20) * glm::vec2(step, 0));
  Press(point);
  PointAt(point + _screenOffset);
  HoldUntil(PAN_SECONDS);
  Release();
}

glm::vec2 ScriptedPlayer::Uncover(const Piece& _piece) {
  for (int tries = 0;; ++tries) {
    if (const std::optional<glm::vec2> point = BarePointOf(_piece)) return *point;
    const Piece* cover = FreePieceAt(ScreenPointOf(_piece));
    // Finding no piece there, or the wanted piece itself, means that moving something away would
    // not help.
    Require(cover != nullptr && cover != &_piece && tries < MAX_TRIES, "cannot uncover",
            _piece.name);
    Press(ScreenPointOf(_piece));
    // Twice its own width to the right of where it lay, which may lay it on another piece. Each
    // round therefore checks afresh.
    DragTo(glm::vec2(cover->position) + glm::vec2(2 * table.grid.Extent(*cover).x, 0));
    Drop();
    // Dragging against the edge may have moved the view.
    BringIntoView(_piece);
  }
}

std::optional<glm::vec2> ScriptedPlayer::BarePointOf(const Piece& _piece) const {
  const glm::vec3 extent = table.grid.Extent(_piece);
  const glm::vec3 middle = table.grid.Centre(_piece) + glm::vec3(0, 0, extent.z);
  // The middle comes first, then points off it by 0.35 of the extent, turned with the piece. So a
  // piece whose middle is covered can still be taken by a part that shows.
  for (const float x : {0.0F, -0.35F, 0.35F}) {
    for (const float y : {0.0F, -0.35F, 0.35F}) {
      const glm::vec2 point =
          Project(middle + Rotation(_piece.angle) * (glm::vec2(x, y) * glm::vec2(extent)));
      if (IsInMidScreen(point) && FreePieceAt(point) == &_piece) return point;
    }
  }
  return std::nullopt;
}

const Piece* ScriptedPlayer::FreePieceAt(glm::vec2 _screenPoint) const {
  const std::optional<PieceHit> hit =
      Pick(table.grid, table.camera.Eye(), _screenPoint, &Hand::CanTake);
  return hit ? hit->piece : nullptr;
}

glm::vec2 ScriptedPlayer::Project(glm::vec3 _worldPoint) const {
  return table.camera.Eye().WorldToScreenPoint(_worldPoint);
}

bool ScriptedPlayer::IsInMidScreen(glm::vec2 _screenPoint) const {
  const glm::vec2 share = _screenPoint / table.camera.Eye().viewport;
  // True when clamping changes nothing, so both shares lie between 0.11 and 0.89: from 88 to 712
  // on a screen 800 wide.
  return share == glm::clamp(share, SCREEN_MARGIN, 1 - SCREEN_MARGIN);
}

const Piece& ScriptedPlayer::Held() const {
  Require(table.GetActivePiece() != nullptr, "holds nothing");
  return *table.GetActivePiece();
}

void ScriptedPlayer::PointAt(glm::vec2 _screenPoint) {
  input.MovePointer(_screenPoint);
  runFrame();
}

void ScriptedPlayer::Press(glm::vec2 _screenPoint) {
  input.MovePointer(_screenPoint);
  input.SetButton(MouseButton::Left, true);
  runFrame();
  // Drop compares the pointer with this point, and HoldUntil counts from the time below.
  pressPoint = _screenPoint;
  pressTime = table.score.GetElapsedTime();
}

void ScriptedPlayer::Release() {
  input.SetButton(MouseButton::Left, false);
  runFrame();
}

void ScriptedPlayer::HoldUntil(float _secondsSincePress) {
  // Time is the table's own, which may stand still; the limit on frames then ends the wait without
  // an error.
  for (int frame = 0;
       frame < MAX_FRAMES && table.score.GetElapsedTime() - pressTime < _secondsSincePress; ++frame)
    runFrame();
}

}  // namespace piecemeal
