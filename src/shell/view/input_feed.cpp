/*
 * Filters the events of a window and its content item, and passes mouse, wheel, touch and key
 * input on to `Input` with the origin at the bottom left. The filter sees an event before its
 * target does and lets it through, so controls work as usual. Pointer events are reported from the
 * window, each with a flag for lying over a control. A key press is reported from the window if it
 * is a modifier or nothing has the focus, and otherwise from the content item, which it reaches
 * only when no control accepted it.
 */
#include "shell/view/input_feed.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <optional>

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/input.h"

namespace piecemeal {
namespace {

/// Whether the item, or anything in it, would take a press at this point of the window.
bool TakesPress(const QQuickItem* _item, QPointF _point) {
  // A hidden or disabled item rules out its children too, so the search of this branch can end
  // here.
  if (!_item->isVisible() || !_item->isEnabled()) return false;
  const bool inside = _item->contains(_item->mapFromScene(_point));
  // Children may reach beyond a parent that does not clip, so being outside the parent settles
  // nothing by itself. With a parent 100 wide and a child at x = 150, a press at 150 still finds
  // the child unless the parent clips.
  if (!inside && _item->clip()) return false;
  // Texts ask for presses in case they hold a link, and the pop-ups' layer in order to close them.
  const bool passive = _item->inherits("QQuickText") || _item->inherits("QQuickOverlay");
  if (inside && !passive && _item->acceptedMouseButtons() != Qt::NoButton) return true;
  return std::ranges::any_of(_item->childItems(), [_point](const QQuickItem* _child) {
    return TakesPress(_child, _point);
  });
}

std::optional<Key> ToKey(const QKeyEvent& _event) {
  struct Binding {
    Qt::Key code;
    /// The key's place on the keyboard, for alphabets that have no such letter.
    quint32 scanCode;
    Key key;
  };
  // clang-format off
  static constexpr Binding BINDINGS[] = {
      {Qt::Key_A, 38, Key::A}, {Qt::Key_D, 40, Key::D}, {Qt::Key_E, 26, Key::E}, {Qt::Key_I, 31, Key::I},
      {Qt::Key_Q, 24, Key::Q}, {Qt::Key_S, 39, Key::S}, {Qt::Key_U, 30, Key::U}, {Qt::Key_W, 25, Key::W},
      {Qt::Key_X, 53, Key::X}, {Qt::Key_Z, 52, Key::Z}, {Qt::Key_Up, 111, Key::UpArrow},
      {Qt::Key_Down, 116, Key::DownArrow}, {Qt::Key_Left, 113, Key::LeftArrow},
      {Qt::Key_Right, 114, Key::RightArrow}, {Qt::Key_F2, 68, Key::F2},
  };
  // clang-format on
  const quint32 symbol = _event.nativeVirtualKey();
  // Qt gives both Shift keys one code, and both Control keys another. Only the native symbol tells
  // the sides apart, so it has to be tested first, or the right-hand keys would come out as left.
  if (symbol == XKB_KEY_Shift_R) return Key::RightShift;
  if (symbol == XKB_KEY_Control_R) return Key::RightControl;
  if (symbol == XKB_KEY_Super_R) return Key::RightCommand;
  if (_event.key() == Qt::Key_Shift) return Key::LeftShift;
  if (_event.key() == Qt::Key_Control) return Key::LeftControl;

  // Codes between these two are characters beyond Latin-1. The Cyrillic letter on the A key has
  // the code 0x0424, which is in no binding, so its scan code 38 is compared instead and gives
  // `Key::A`. Latin layouts go by the letter, wherever it sits.
  const bool otherAlphabet = _event.key() > Qt::Key_ydiaeresis && _event.key() < Qt::Key_Escape;
  for (const Binding& binding : BINDINGS) {
    if (otherAlphabet ? binding.scanCode == _event.nativeScanCode()
                      : binding.code == _event.key()) {
      return binding.key;
    }
  }
  return std::nullopt;
}

bool IsModifier(const QKeyEvent& _event) {
  // Relies on Qt numbering Shift, Control, Meta and Alt in a row. AltGr and the Super keys lie
  // outside this range.
  return _event.key() >= Qt::Key_Shift && _event.key() <= Qt::Key_Alt;
}

TouchPhase ToPhase(QEventPoint::State _state) {
  switch (_state) {
    case QEventPoint::Pressed: return TouchPhase::Began;
    case QEventPoint::Updated: return TouchPhase::Moved;
    case QEventPoint::Released: return TouchPhase::Ended;
    default: return TouchPhase::Stationary;
  }
}

bool IsTextInput(const QQuickItem* _item) {
  return _item && _item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}

}  // namespace

// Both filters are needed: the window sees key presses before the controls do, the content item
// sees what they left over.
InputFeed::InputFeed(QQuickWindow& _window, Input& _input) : window(_window), input(_input) {
  window.installEventFilter(this);
  window.contentItem()->installEventFilter(this);
  connect(&window, &QQuickWindow::activeFocusItemChanged, this,
          [this] { input.SetInputFieldFocused(IsTextInput(window.activeFocusItem())); });
}

bool InputFeed::eventFilter(QObject* _watched, QEvent* _event) {
  // A key press travels up from the control that has the keyboard, until one makes use of it.
  if (_watched != &window) {
    if (_event->type() == QEvent::KeyPress) ReportKey(*static_cast<QKeyEvent*>(_event));
    return false;
  }

  switch (_event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: ReportMouse(*static_cast<QMouseEvent*>(_event)); break;
    case QEvent::Wheel: {
      const auto& wheel = *static_cast<QWheelEvent*>(_event);
      input.MovePointer(FromBottomLeft(wheel.position()), IsOverUI(wheel.position()));
      // One notch of a common wheel is 120 units, so a delta of 60 from a finer device scrolls by
      // 0.5.
      const QPointF notches = QPointF(wheel.angleDelta()) / QWheelEvent::DefaultDeltasPerStep;
      input.Scroll(static_cast<float>(notches.y()), static_cast<float>(notches.x()));
      break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: ReportTouches(*static_cast<QTouchEvent*>(_event)); break;
    case QEvent::KeyPress: {
      const auto& press = *static_cast<QKeyEvent*>(_event);
      // Modifiers are reported ahead of the controls, so they count even if the focused control
      // accepts them. Without a focused item no press would travel up to the content item, so it
      // is reported here.
      if (IsModifier(press) || window.activeFocusItem() == nullptr) ReportKey(press);
      break;
    }
    // Releases are reported whatever has the focus. Otherwise a key pressed before a text field
    // took the keyboard would stay down.
    case QEvent::KeyRelease: ReportKey(*static_cast<QKeyEvent*>(_event)); break;
    case QEvent::TouchCancel:
    case QEvent::FocusOut:
      // From here on the releases may go to another window or never come, so held input is dropped
      // at once.
      fingersOnUI.clear();
      input.ReleaseAll();
      break;
    default: break;
  }
  return false;
}

void InputFeed::ReportMouse(const QMouseEvent& _event) {
  // The toolkit repeats as mouse events the touches that no control took.
  if (_event.deviceType() == QInputDevice::DeviceType::TouchScreen) return;

  const bool overUI = IsOverUI(_event.position());
  const bool down = _event.type() == QEvent::MouseButtonPress;
  input.MovePointer(FromBottomLeft(_event.position()), overUI);
  // A move has no button of its own, so none of these three apply to it, though `down` is false
  // then as well.
  if (_event.button() == Qt::LeftButton) input.SetButton(MouseButton::Left, down);
  if (_event.button() == Qt::RightButton) input.SetButton(MouseButton::Right, down);
  if (_event.button() == Qt::MiddleButton) input.SetButton(MouseButton::Middle, down);
  if (down) ReleaseKeyboard(_event.position(), overUI);
}

void InputFeed::ReportTouches(const QTouchEvent& _event) {
  // Touchpads can send touch events too; those are left out here.
  if (_event.deviceType() != QInputDevice::DeviceType::TouchScreen) return;
  for (const QEventPoint& point : _event.points()) {
    const QPointF position = window.mapFromGlobal(point.globalPosition());
    if (point.state() == QEventPoint::Pressed) {
      const bool overUI = IsOverUI(position);
      // Where a finger lands decides for the whole touch. One that starts on a button and slides
      // onto the table stays over the UI until it lifts, and one that starts on the table never
      // becomes so.
      if (overUI) fingersOnUI.insert(point.id());
      ReleaseKeyboard(position, overUI);
    }
    input.ReportTouch({.fingerID = point.id(),
                       .position = FromBottomLeft(position),
                       .phase = ToPhase(point.state()),
                       .overUI = fingersOnUI.contains(point.id())});
    // Forgotten only after the report, so that the final phase still carries the right `overUI`.
    // The id may be used again by a later touch.
    if (point.state() == QEventPoint::Released) fingersOnUI.erase(point.id());
  }
}

void InputFeed::ReportKey(const QKeyEvent& _event) {
  if (_event.isAutoRepeat()) return;
  // Keys wait for their frame. By then the field may have lost the focus, and they would steer.
  if (_event.type() == QEvent::KeyPress && IsTextInput(window.activeFocusItem())) return;
  if (const auto key = ToKey(_event)) input.SetKey(*key, _event.type() == QEvent::KeyPress);
}

void InputFeed::ReleaseKeyboard(QPointF _press, bool _overUI) {
  QQuickItem* focused = window.activeFocusItem();
  // Only an item that can be reached with the Tab key gives up the keyboard here; any other
  // focused item keeps it.
  if (focused == nullptr || !focused->activeFocusOnTab()) return;
  // An item without the property reads as false, and then loses the keyboard only to a press on
  // the table. A press inside the focused item itself never takes it away.
  if (!_overUI || (focused->property("yieldsToAnyPress").toBool() &&
                   !focused->contains(focused->mapFromScene(_press)))) {
    focused->setFocus(false);
  }
}

bool InputFeed::IsOverUI(QPointF _point) const {
  // Starts with the children, because the content item spans the whole window and says nothing
  // about controls.
  return std::ranges::any_of(
      window.contentItem()->childItems(),
      [_point](const QQuickItem* _child) { return TakesPress(_child, _point); });
}

glm::vec2 InputFeed::FromBottomLeft(QPointF _point) const {
  // Qt counts y downwards: in a window 600 high, y = 100 becomes 500.
  return {_point.x(), window.height() - _point.y()};
}

}  // namespace piecemeal
