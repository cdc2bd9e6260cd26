/*
 * Queues events as they happen and applies them at the start of a frame, as many as one frame can
 * show apart. BeginFrame first clears what belonged to the last frame, then takes events from the
 * front until an Apply refuses one. That event and those behind it wait, so their order is kept.
 */
#include "platform/input.h"

#include <algorithm>
#include <utility>

namespace piecemeal {
namespace {

bool IsLifted(const Touch& _touch) {
  return _touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Canceled;
}

}  // namespace

void Input::MovePointer(glm::vec2 _position, bool _overUI) {
  pending.emplace_back(Move{_position, _overUI});
}

void Input::SetButton(MouseButton _button, bool _down) {
  pending.emplace_back(Switch{Index(_button), _down});
}

void Input::Scroll(float _notches, float _sideways) {
  pending.emplace_back(Wheel{_notches, _sideways});
}

void Input::SetKey(Key _key, bool _down) { pending.emplace_back(Switch{Index(_key), _down}); }

void Input::ReportTouch(const Touch& _touch) { pending.emplace_back(_touch); }

void Input::ReleaseAll() {
  // Switches that are already up ignore their release when it is applied.
  for (std::size_t index = 0; index < SWITCH_COUNT; ++index) {
    pending.emplace_back(Switch{index, false});
  }
  for (Touch touch : touches) {
    touch.phase = TouchPhase::Canceled;
    ReportTouch(touch);
  }
}

void Input::BeginFrame() {
  changed.reset();
  movement = {};
  rawMovement = std::exchange(pendingRawMovement, {});
  scroll = sidewaysScroll = 0;
  // Lifted fingers must go before the phases are reset, which would wipe out the mark that they
  // were lifted.
  std::erase_if(touches, IsLifted);
  for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
  FollowFirstFinger();

  const auto apply = [this](const auto& _event) { return Apply(_event); };
  while (!pending.empty() && std::visit(apply, pending.front())) pending.pop_front();
}

bool Input::Apply(const Move& _move) {
  // The shift drops the keys' bits, so only a mouse button's change can hold back a move.
  const bool buttonChanged = (changed >> KEY_COUNT).any();
  if (buttonChanged && _move.position != pointer) return false;
  movement += (_move.position - pointer) * MOVEMENT_PER_PIXEL;
  pointer = _move.position;
  pointerOverUI = _move.overUI;
  return true;
}

bool Input::Apply(const Switch& _switch) {
  if (held[_switch.index] == _switch.down) return true;
  const bool isButton = _switch.index >= KEY_COUNT;
  const bool endsDrag = isButton && !_switch.down && movement != glm::vec2();
  // A switch changes at most once a frame: down, up and down again between two frames are spread
  // over three. A button's release also waits if the pointer has moved in this frame.
  if (changed[_switch.index] || endsDrag) return false;
  // The way to where a button was pressed is no part of the drag that follows.
  if (isButton) movement = {};
  held[_switch.index] = _switch.down;
  changed[_switch.index] = true;
  return true;
}

bool Input::Apply(const Wheel& _wheel) {
  scroll += _wheel.notches;
  sidewaysScroll += _wheel.sideways;
  return true;
}

bool Input::Apply(const Touch& _touch) {
  const auto known = std::ranges::find(touches, _touch.fingerID, &Touch::fingerID);
  if (known == touches.end()) {
    // A finger that is not listed can only enter by coming down; its other events are dropped.
    if (_touch.phase != TouchPhase::Began) return true;
    touches.push_back(_touch);
  } else {
    if (_touch.phase == TouchPhase::Stationary) return true;
    // Moves within a frame merge, but other changes need a frame each: began, moved, moved and
    // ended, arriving together, take three frames.
    const bool movesOn = known->phase == TouchPhase::Moved && _touch.phase == TouchPhase::Moved;
    if (known->phase != TouchPhase::Stationary && !movesOn) return false;
    known->position = _touch.position;
    known->phase = _touch.phase;
  }
  FollowFirstFinger();
  return true;
}

void Input::FollowFirstFinger() {
  // With no finger left, the pointer stays where it was.
  if (touches.empty()) return;
  pointer = touches.front().position;
  pointerOverUI = touches.front().overUI;
}

}  // namespace piecemeal
