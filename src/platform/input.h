#pragma once

#include <bitset>
#include <deque>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

namespace piecemeal {

enum class MouseButton { Left, Right, Middle };

// clang-format off
/// The keys that the table and the shortcuts listen to. Typing goes to the pages' own fields.
enum class Key {
  A, D, E, I, Q, S, U, W, X, Z, F2,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, RightCommand,
  Count
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerID = 0;
  glm::vec2 position{};
  TouchPhase phase = TouchPhase::Began;
  /// The finger came down on a control, not on the table.
  bool overUI = false;
};

/// Mouse, keys and fingers, frame by frame. The window (or a test) reports events as they happen;
/// `BeginFrame` turns them into a state that stands still for the frame.
///
/// However slow the frames are, no click is lost, a press is seen where it happened, and the last
/// move of a drag is seen before its release: events that would blur this wait for the next frame.
///
/// Points are in the window's device-independent pixels, from the bottom-left corner.
class Input {
 public:
  /// Mouse movement is measured in units of ten pixels.
  static constexpr float MOVEMENT_PER_PIXEL = 0.1F;

  void MovePointer(glm::vec2 _position, bool _overUI = false);
  /// A step of the mouse itself, in pixels, whether or not the pointer could follow it.
  void MoveMouse(glm::vec2 _step) { pendingRawMovement += _step * MOVEMENT_PER_PIXEL; }
  void SetButton(MouseButton _button, bool _down);
  /// In notches; positive is away from the user, and sideways to the right.
  void Scroll(float _notches, float _sideways = 0);
  void SetKey(Key _key, bool _down);
  void ReportTouch(const Touch& _touch);
  /// Lets go of everything, for when the window loses the focus and would miss the releases.
  void ReleaseAll();
  void SetInputFieldFocused(bool _focused) { inputFieldFocused = _focused; }

  /// Call first in every frame.
  void BeginFrame();
  /// Whether events are waiting for a frame.
  bool HasPendingEvents() const { return !pending.empty(); }

  /// The pointer follows the mouse and the first finger. Fingers press no mouse button.
  glm::vec2 PointerPosition() const { return pointer; }
  bool IsPointerOverUI() const { return pointerOverUI; }
  glm::vec2 MouseMovement() const { return movement; }
  /// Unlike `MouseMovement`, it goes on at the edge of the screen. Not every desktop reports it.
  glm::vec2 RawMouseMovement() const { return rawMovement; }
  float MouseScroll() const { return scroll; }
  /// Tilting the wheel, or sliding two fingers across a touchpad.
  float SidewaysScroll() const { return sidewaysScroll; }
  bool IsInputFieldFocused() const { return inputFieldFocused; }
  /// In the order in which they came down. A lifted finger is listed one last time, as ended.
  const std::vector<Touch>& Touches() const { return touches; }

  bool Held(MouseButton _button) const { return held[Index(_button)]; }
  bool Pressed(MouseButton _button) const { return changed[Index(_button)] && Held(_button); }
  bool Released(MouseButton _button) const { return changed[Index(_button)] && !Held(_button); }
  bool Held(Key _key) const { return held[Index(_key)]; }
  bool Pressed(Key _key) const { return changed[Index(_key)] && Held(_key); }
  bool Released(Key _key) const { return changed[Index(_key)] && !Held(_key); }

 private:
  static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t SWITCH_COUNT = KEY_COUNT + 3;
  static constexpr std::size_t Index(Key _key) { return static_cast<std::size_t>(_key); }
  static constexpr std::size_t Index(MouseButton _button) {
    return KEY_COUNT + static_cast<std::size_t>(_button);
  }

  struct Move {
    glm::vec2 position;
    bool overUI;
  };
  struct Switch {
    std::size_t index;
    bool down;
  };
  struct Wheel {
    float notches;
    float sideways;
  };

  // Each returns false when its event must wait for the next frame.
  bool Apply(const Move& _move);
  bool Apply(const Switch& _switch);
  bool Apply(const Wheel& _wheel);
  bool Apply(const Touch& _touch);
  void FollowFirstFinger();

  std::deque<std::variant<Move, Switch, Wheel, Touch>> pending;
  std::bitset<SWITCH_COUNT> held;
  std::bitset<SWITCH_COUNT> changed;
  std::vector<Touch> touches;
  glm::vec2 pointer{};
  glm::vec2 movement{};
  glm::vec2 rawMovement{};
  glm::vec2 pendingRawMovement{};
  float scroll = 0;
  float sidewaysScroll = 0;
  bool pointerOverUI = false;
  bool inputFieldFocused = false;
};

}  // namespace piecemeal
