/*
 * Listens for raw motion on a private X connection and turns it into mouse movement for `Input`.
 * On another platform, or if subscribing fails, the constructor leaves the notifier without a
 * socket and nothing more happens. Otherwise the notifier calls `ReadEvents`, which empties the
 * queue, adds up the steps of relative devices and passes on one sum.
 */
#include "platform/desktop/raw_mouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include <xcb/xinput.h>

#include "platform/input.h"

namespace piecemeal {
namespace {

// XCB allocates replies and events with malloc and leaves freeing them to the caller.
template <typename Reply>
auto Own(Reply* _reply) {
  return std::unique_ptr<Reply, decltype(&std::free)>(_reply, &std::free);
}

bool SubscribeToRawMotion(xcb_connection_t* _connection) {
  if (xcb_connection_has_error(_connection) != 0) return false;
  // From version 2.1 on, the events keep coming while a button is held.
  const auto version = Own(xcb_input_xi_query_version_reply(
      _connection, xcb_input_xi_query_version(_connection, 2, 1), nullptr));
  if (!version) return false;

  // The request reads the mask from right behind the header, so the two must stay adjacent.
  // `mask_len` counts words of four bytes.
  const struct {
    xcb_input_event_mask_t header{.deviceid = XCB_INPUT_DEVICE_ALL_MASTER, .mask_len = 1};
    std::uint32_t events = XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
  } mask;
  // X delivers raw events to root windows only.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
  return !Own(xcb_request_check(
      _connection, xcb_input_xi_select_events_checked(_connection, root, 1, &mask.header)));
}

/// In the display's pixels, y downwards. An event lists only the axes that changed.
glm::vec2 StepOf(const xcb_input_raw_motion_event_t& _event) {
  // The fraction is unsigned and always adds: an integral part of -2 with half a unit of fraction
  // is -1.5.
  constexpr float FRACTION = 0x1p-32F;
  glm::vec2 step{};
  if (_event.valuators_len == 0) return step;
  const std::uint32_t axes = *xcb_input_raw_button_press_valuator_mask(&_event);
  const xcb_input_fp3232_t* value = xcb_input_raw_button_press_axisvalues(&_event);
  // Values are packed without gaps. If only bit 1 is set, the first value belongs to y, so `value`
  // advances only for axes that are present.
  for (const int axis : {0, 1}) {
    if ((axes & (1U << axis)) == 0) continue;
    step[axis] = static_cast<float>(value->integral) + static_cast<float>(value->frac) * FRACTION;
    ++value;
  }
  return step;
}

}  // namespace

RawMouse::RawMouse(const QWindow& _window, Input& _input) : window(_window), input(_input) {
  if (QGuiApplication::platformName() != "xcb") return;
  connection = xcb_connect(nullptr, nullptr);
  if (!SubscribeToRawMotion(connection)) return;
  QObject::connect(&notifier, &QSocketNotifier::activated, [this] { ReadEvents(); });
  notifier.setSocket(xcb_get_file_descriptor(connection));
  notifier.setEnabled(true);
}

RawMouse::~RawMouse() {
  // Stops watching the descriptor before disconnecting closes it.
  notifier.setEnabled(false);
  if (connection != nullptr) xcb_disconnect(connection);
}

void RawMouse::ReadEvents() {
  glm::vec2 moved{};
  // Reads until nothing is left, because XCB may already have taken several events off the socket,
  // and the notifier would not fire again for those.
  while (const auto event = Own(xcb_poll_for_event(connection))) {
    const auto& motion = *reinterpret_cast<const xcb_input_raw_motion_event_t*>(event.get());
    if (event->response_type == XCB_GE_GENERIC && motion.event_type == XCB_INPUT_RAW_MOTION &&
        IsRelative(motion.sourceid)) {
      moved += StepOf(motion);
    }
  }
  // The socket of a broken connection would stay readable and wake the notifier without end.
  notifier.setEnabled(xcb_connection_has_error(connection) == 0);

  // The pointer may have gone on to another display.
  if (window.visibility() != QWindow::FullScreen || !window.geometry().contains(QCursor::pos()))
    return;
  // Flips y to point upwards and turns display pixels into the toolkit's: (6, 4) at a ratio of 2
  // becomes (3, -2).
  input.MoveMouse(glm::vec2(moved.x, -moved.y) / static_cast<float>(window.devicePixelRatio()));
}

bool RawMouse::IsRelative(std::uint16_t _device) {
  // Entered as false before asking, so a device whose query fails is ignored from then on instead
  // of being queried at every event.
  const auto [entry, isNew] = relativeDevices.try_emplace(_device, false);
  if (!isNew) return entry->second;
  const auto reply = Own(xcb_input_xi_query_device_reply(
      connection, xcb_input_xi_query_device(connection, _device), nullptr));
  if (!reply || reply->num_infos == 0) return false;

  const xcb_input_xi_device_info_t* info =
      xcb_input_xi_query_device_infos_iterator(reply.get()).data;
  for (auto part = xcb_input_xi_device_info_classes_iterator(info); part.rem > 0;
       xcb_input_device_class_next(&part)) {
    if (part.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR) continue;
    const auto& axis = *reinterpret_cast<const xcb_input_valuator_class_t*>(part.data);
    if (axis.number == 0) entry->second = axis.mode == XCB_INPUT_VALUATOR_MODE_RELATIVE;
  }
  return entry->second;
}

}  // namespace piecemeal
