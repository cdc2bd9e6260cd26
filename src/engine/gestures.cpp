/*
 * Sorts each frame's pointer state by touch count, button and modifier keys, and passes the
 * outcome to the hand, the selection, the camera or the hooks. `press` lasts from the first frame
 * with a pointer down to the first without one, and taps, holds and clicks are measured against
 * it. `panning` remembers between frames which two-finger or table gesture is under way. `Update`
 * must store the touch count last, because dragging compares the current count with that of the
 * frame before.
 */
#include "engine/gestures.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "base/log.h"
#include "engine/geometry.h"

namespace piecemeal {
namespace {

constexpr double TAP_PERIOD = 0.5;
constexpr double PAN_HOLD_PERIOD = 0.75;
/// A piece that is let go this soon was clicked. The frames keep clicks working when frames are
/// slow.
constexpr double MAX_CLICK_DURATION = 0.2;
constexpr int MAX_CLICK_FRAMES = 2;
/// How far a pointer that is held still may stray, as a share of the screen's width.
constexpr float HOLD_SLOP = 0.005F;
/// A finger further than this share of the screen from the drag is not the one that dragged.
constexpr float SAME_FINGER_SLOP = 0.04F;

// Degrees per second while the key is held: a frame of 0.02 seconds turns the piece by 4.
constexpr float KEYBOARD_ROTATE_PIECE_SPEED = 200;
constexpr float PIECE_ROTATION_MULTIPLIER = 3;
constexpr float QUARTER_TURN = 90;
/// A quarter turn passes over a right angle that is closer than this.
constexpr float QUARTER_TURN_SLOP = 5;

constexpr std::array MODIFIER_KEYS{Key::LeftControl, Key::RightControl, Key::LeftShift,
                                   Key::RightShift};

bool AnyModifierKey(const Input& _input, bool (Input::*_state)(Key) const) {
  return std::ranges::any_of(MODIFIER_KEYS, [&](Key _key) { return (_input.*_state)(_key); });
}

// The right Shift is a modifier key too, and a press with a modifier on grabs nothing, so the
// piece must be in hand before the chord is pressed.
bool IsChordHeld(const Input& _input, Key _letter) {
  return (_input.Held(Key::RightControl) || _input.Held(Key::RightCommand)) &&
         _input.Held(Key::RightShift) && _input.Held(_letter);
}

// True for a moving finger as well as a still one; a touch that has just begun or ended does not
// count.
bool IsResting(const Touch& _touch) {
  return _touch.phase == TouchPhase::Moved || _touch.phase == TouchPhase::Stationary;
}

bool BeganOnTable(const Touch& _touch) {
  return _touch.phase == TouchPhase::Began && !_touch.overUI;
}

/// The direction of the line through two fingers. Like a piece's angle, it grows clockwise.
float FingersAngle(const Touch& _first, const Touch& _second) {
  const glm::vec2 line = _second.position - _first.position;
  return -glm::degrees(std::atan2(line.y, line.x));
}

// The lower limit of 1 keeps `Pinch` from dividing by zero when both touches report the same
// point.
float FingersDistance(const Touch& _first, const Touch& _second) {
  return std::max(1.0F, glm::distance(_first.position, _second.position));
}

float RightAngleUpTo(float _angle) { return std::floor(_angle / QUARTER_TURN) * QUARTER_TURN; }

// The target may be 360 or more, because `RotatePiece` takes the difference and normalises the
// result.
void TurnTo(const PieceGrid& _grid, Piece& _piece, float _angle) {
  RotatePiece(_grid, _piece, _angle - _piece.angle);
}

// Turns on to the next right angle: 0 and 84 both go to 90, but 87 goes to 180, since 87 + 95 =
// 182 is rounded down to 180.
void QuarterTurn(const PieceGrid& _grid, Piece& _piece) {
  TurnTo(_grid, _piece, RightAngleUpTo(_piece.angle + QUARTER_TURN + QUARTER_TURN_SLOP));
}

}  // namespace

void Gestures::Update() {
  const bool pointerDown = input.Held(MouseButton::Left) || !input.Touches().empty();
  if (pointerDown) {
    PointerDown();
  } else {
    PointerUp();
  }
  RightButton();
  // Asked for after the pointer is handled, so that keys do not turn a piece that was dropped in
  // this frame.
  if (Piece* piece = table.hand.TurnablePiece()) PieceKeys(*piece);
  table.controls.Update(pointerDown, panning != PanningType::NONE);
  prevTouchCount = input.Touches().size();
}

void Gestures::UpdateSelectModeKeys() {
  if (AnyModifierKey(input, &Input::Pressed)) table.host.SetSelectMode(true);
  // Letting go of one modifier while another is still held keeps the mode on.
  if (AnyModifierKey(input, &Input::Released) && !AnyModifierKey(input, &Input::Held)) {
    table.host.SetSelectMode(false);
    table.selection.HideSelectionBox();
  }
}

void Gestures::PointerDown() {
  if (!press) press = Press{clock.UnscaledTime(), input.PointerPosition(), {}};
  // Followed only while the pointer is down, so on release `IsStill` judges by the last frame
  // before it.
  press->latestPosition = input.PointerPosition();

  // Touches take precedence over the mouse button. Three or more fingers match no branch, so the
  // gesture pauses.
  const std::vector<Touch>& touches = input.Touches();
  if (touches.size() == 1) {
    OneTouch(touches[0]);
  } else if (touches.size() == 2) {
    TwoTouches(touches[0], touches[1]);
  } else if (touches.empty() && input.Pressed(MouseButton::Left)) {
    MousePressed();
  } else if (touches.empty()) {
    MouseHeld();
  }
}

void Gestures::MousePressed() {
  // Not even a selection box: its end would undo a click on the select button.
  if (input.IsPointerOverUI()) return;
  if (IsModifierOn()) table.selection.UpdateSelectionBox(input.PointerPosition(), true);
  const bool painted = UseTools(input.PointerPosition());
  if (!IsModifierOn() && !painted && !IsHolding()) Grab(PanningType::MOUSE);
}

void Gestures::MouseHeld() {
  const glm::vec2 pointer = input.PointerPosition();
  // A held piece comes first, so pressing Control or Shift in the middle of a drag does not turn
  // it into a selection box.
  if (IsHolding()) {
    Drag(pointer);
  } else if (table.selection.IsPainting()) {
    table.selection.AttemptSelectPiece(pointer);
  } else if (IsModifierOn() && (table.selection.Box() || !input.IsPointerOverUI())) {
    table.selection.UpdateSelectionBox(pointer, false);
  } else if (panning == PanningType::MOUSE) {
    ContinuePan();
  }
}

void Gestures::OneTouch(const Touch& _touch) {
  if (IsModifierOn() && !_touch.overUI && _touch.phase != TouchPhase::Ended) {
    table.selection.UpdateSelectionBox(_touch.position, _touch.phase == TouchPhase::Began);
  }
  const bool painted = !_touch.overUI && UseTools(_touch.position);
  // One of two panning fingers has lifted. The pan starts afresh from the pointer's present place,
  // because going on from the point between the fingers would make the table jump.
  if (panning == PanningType::TWO_TOUCH) {
    StartPan(PanningType::ONE_TOUCH);
    return;
  }
  if (BeganOnTable(_touch) && !IsModifierOn() && !painted && !IsHolding())
    Grab(PanningType::ONE_TOUCH);

  if (IsHolding()) {
    const glm::vec2 screen = table.camera.Eye().viewport;
    // After a two-finger turn, the finger that stays down may not be the one that dragged. If the
    // longer side of the screen is 1000, a touch more than 40 from the last drag position counts
    // as the other finger, and the piece is dropped instead of being pulled across to it.
    const bool isOtherFinger =
        prevTouchCount > 1 && glm::distance(prevDragScreenPosition, _touch.position) >
                                  SAME_FINGER_SLOP * std::max(screen.x, screen.y);
    if (isOtherFinger) {
      table.hand.DropActivePiece();
    } else {
      Drag(_touch.position);
    }
  } else if (table.selection.IsPainting()) {
    table.selection.AttemptSelectPiece(_touch.position);
  } else if (panning == PanningType::ONE_TOUCH && IsResting(_touch)) {
    ContinuePan();
  }
}

void Gestures::TwoTouches(const Touch& _first, const Touch& _second) {
  const bool resting = IsResting(_first) || IsResting(_second);
  if (IsModifierOn()) {
    table.selection.UpdateSelectionBox(_first.position, _first.phase == TouchPhase::Began);
    table.selection.UpdateSelectionBox(_second.position, _second.phase == TouchPhase::Began);
  } else if (panning == PanningType::ONE_TOUCH || BeganOnTable(_first) || BeganOnTable(_second)) {
    StartTwoTouches(_first, _second);
  } else if (panning == PanningType::TWO_TOUCH && resting) {
    Pinch(_first, _second);
  } else if (panning == PanningType::ROTATE_PIECE && IsHolding() && resting) {
    const float angle = FingersAngle(_first, _second);
    // The exchange keeps this frame's angle for the next one. The shortest turn is taken, so going
    // from 179 to -179 is a twist of 2, not -358, and turns the piece by 6.
    const float twist = TurnBetween(std::exchange(prevTouchAngle, angle), angle);
    RotatePiece(table.grid, *table.hand.GetActivePiece(), twist * PIECE_ROTATION_MULTIPLIER);
    Drag(_first.position);
  }
}

void Gestures::StartTwoTouches(const Touch& _first, const Touch& _second) {
  // A first touch that begins in this very frame has not been through `OneTouch`, so the piece is
  // picked up here, and only if both fingers lie on the same group.
  if (table.grid.rotatePieces && _first.phase == TouchPhase::Began && !IsHolding()) {
    const Piece* underFirst = table.hand.GetPieceAtPosition(_first.position);
    const Piece* underSecond = table.hand.GetPieceAtPosition(_second.position);
    if (underFirst != nullptr && underSecond != nullptr && underFirst->group == underSecond->group)
      PickUp(_first.position);
  }
  prevTouchAngle = FingersAngle(_first, _second);
  panCheckedForHold = true;
  if (table.hand.TurnablePiece() != nullptr) {
    panning = PanningType::ROTATE_PIECE;
    return;
  }
  panning = PanningType::TWO_TOUCH;
  startCameraZoomDistance = table.camera.ZoomDistance();
  startTouchDistance = FingersDistance(_first, _second);
  table.controls.StartPan(TablePointBetween(_first, _second));
}

/// Moving the fingers pans, spreading them zooms and twisting them tilts.
void Gestures::Pinch(const Touch& _first, const Touch& _second) {
  TableCamera& camera = table.camera;
  table.controls.PanTo(TablePointBetween(_first, _second));
  // The zoom is worked out from the values at the start of the gesture, not from frame to frame.
  // Starting at a distance of 4, fingers that spread from 100 to 200 give 4 * 100 / 200 = 2.
  camera.ZoomTo(camera.ClampZoomDistance(startCameraZoomDistance * startTouchDistance /
                                         FingersDistance(_first, _second)));
  const float angle = FingersAngle(_first, _second);
  camera.TiltBy(-TurnBetween(std::exchange(prevTouchAngle, angle), angle));
}

// Runs in every frame without a pointer down, not just on release; `press` is set only in the
// first of them.
void Gestures::PointerUp() {
  table.selection.EndPainting();
  panning = PanningType::NONE;
  // Read before the box is closed, because that may switch the select mode off, and a quick box
  // would then pass for a tap that deselects everything.
  const bool modifierOn = IsModifierOn();
  if (table.selection.Box()) {
    table.selection.HideSelectionBox();
    // Control keeps the select mode on for further boxes. Shift does not, although `IsModifierOn`
    // still sees it while it is held.
    if (!input.Held(Key::LeftControl) && !input.Held(Key::RightControl))
      table.host.SetSelectMode(false);
  }

  const bool tapped = press && IsTap(*press);
  // Checked before the piece is released; afterwards a click on a piece would look like a tap on
  // the empty table.
  if (tapped && !IsHolding() && !modifierOn && !input.IsPointerOverUI() &&
      !table.colors.samplingColor) {
    table.selection.DeselectAllPieces();
  }
  if (IsHolding()) ReleasePiece(*table.hand.GetActivePiece());
  if (tapped) table.hooks.TapHandler();
  // Cleared last, since `ReleasePiece` reads it too.
  press.reset();
}

/// The two chords are shortcuts for trying the table out. Other players hear nothing of what they
/// do.
void Gestures::ReleasePiece(Piece& _piece) {
  if (_piece.IsPuzzlePiece() && IsChordHeld(input, Key::I)) {
    table.board.PlacePieceAndConnected(_piece);
    table.board.CheckIfPuzzleSolved();
    return;
  }
  if (_piece.IsPuzzlePiece() && IsChordHeld(input, Key::U)) {
    table.connector.EnforceAdjacentConnections(_piece, {true, true, true, true}, NO_USER);
    return;
  }
  // Either limit is enough: at 5 frames a second, a release two frames after the pick-up comes 0.4
  // seconds later and still counts as a click.
  const bool brief = clock.UnscaledTime() - activateTime <= MAX_CLICK_DURATION ||
                     clock.Frame() <= activateFrame + MAX_CLICK_FRAMES;
  // The turn comes before the drop, so that the drop judges the piece at its new angle.
  if (brief && press && IsStill(*press) && table.hand.TurnablePiece() != nullptr)
    QuarterTurn(table.grid, _piece);
  table.hand.DropActivePiece();
}

void Gestures::RightButton() {
  const bool held = input.Held(MouseButton::Right);
  if (held && !rightPress) rightPress = Press{clock.UnscaledTime(), input.PointerPosition(), {}};
  if (held || !rightPress) return;
  rightPress->latestPosition = input.PointerPosition();
  if (IsTap(*rightPress) && IsStill(*rightPress)) table.hooks.RightTapHandler();
  rightPress.reset();
}

void Gestures::PieceKeys(Piece& _piece) {
  const auto turn = static_cast<float>(KEYBOARD_ROTATE_PIECE_SPEED * clock.UnscaledDeltaTime());
  if (input.Held(Key::Z)) RotatePiece(table.grid, _piece, -turn);
  if (input.Held(Key::X)) RotatePiece(table.grid, _piece, turn);
  if (input.Pressed(Key::Q)) {
    // The previous right angle, one full turn up: 94 gives 449 and so 360, passing over 90, while
    // 96 gives 451 and so 450, which is the same as 90.
    const float target = RightAngleUpTo(_piece.angle + FULL_TURN - QUARTER_TURN_SLOP);
    Log::Verbose("cur angle: {}, new angle: {}", _piece.angle, target);
    TurnTo(table.grid, _piece, target);
  }
  if (input.Pressed(Key::E)) QuarterTurn(table.grid, _piece);
}

// Runs in each frame of a single touch that is off the UI, but with the mouse only on the press.
bool Gestures::UseTools(glm::vec2 _position) {
  // Sampling does not show in the result. `Grab` checks for this tool itself and pans instead of
  // picking up.
  if (table.colors.samplingColor) {
    if (const std::optional<glm::vec3> color = table.colors.SampleColor(_position))
      table.hooks.SampleColorHandler(*color);
  }
  return table.selection.selectingPieces && table.selection.AttemptSelectPiece(_position);
}

void Gestures::Grab(PanningType _pan) {
  if (table.colors.samplingColor || table.selection.selectingPieces ||
      !PickUp(input.PointerPosition()))
    StartPan(_pan);
}

bool Gestures::PickUp(glm::vec2 _position) {
  activateTime = clock.UnscaledTime();
  activateFrame = clock.Frame();
  // Gives the test for the other finger a position to compare with, even if a finger lifts before
  // the first drag.
  prevDragScreenPosition = _position;
  return table.hand.AttemptActivatePiece(_position);
}

/// The pointer jumps when a finger comes or goes, and that jump is no part of a throw.
void Gestures::Drag(glm::vec2 _position) {
  table.hand.DragActivePiece(_position, input.Touches().size() == prevTouchCount);
  prevDragScreenPosition = _position;
}

void Gestures::StartPan(PanningType _pan) {
  table.controls.StartPan(table.camera.GetWorldPoint(input.PointerPosition()));
  panCheckedForHold = false;
  panning = _pan;
}

void Gestures::ContinuePan() {
  table.controls.PanTo(table.camera.GetWorldPoint(input.PointerPosition()));
  // The hold is judged once in a pan, in the first frame from 0.75 seconds after the press. A
  // pointer that is away from its start at that moment gets no second chance by coming back.
  if (panCheckedForHold || !press || clock.UnscaledTime() - press->startTime < PAN_HOLD_PERIOD)
    return;
  panCheckedForHold = true;
  if (IsStill(*press)) table.hooks.ClickAndHoldHandler(input.PointerPosition());
}

bool Gestures::IsModifierOn() const {
  return AnyModifierKey(input, &Input::Held) || table.host.IsSelectModeOn();
}

bool Gestures::IsTap(const Press& _press) const {
  return clock.UnscaledTime() - _press.startTime <= TAP_PERIOD;
}

// Compares only the two ends, not the path between them. On a view 2000 wide they must be less
// than 10 apart.
bool Gestures::IsStill(const Press& _press) const {
  return glm::distance(_press.startPosition, _press.latestPosition) <
         HOLD_SLOP * table.camera.Eye().viewport.x;
}

glm::vec3 Gestures::TablePointBetween(const Touch& _first, const Touch& _second) const {
  return (table.camera.GetWorldPoint(_first.position) +
          table.camera.GetWorldPoint(_second.position)) /
         2.0F;
}

}  // namespace piecemeal
