#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <map>

class QWindow;
struct xcb_connection_t;

namespace piecemeal {

class Input;

/// Tells `Input` how the mouse itself moves while the pointer is in a full-screen window. The
/// toolkit reports only the pointer, which stops at the edge of the screen however hard the mouse
/// pushes on. Does nothing without an X server.
class RawMouse {
 public:
  RawMouse(const QWindow& _window, Input& _input);
  ~RawMouse();
  RawMouse(const RawMouse&) = delete;
  RawMouse& operator=(const RawMouse&) = delete;

 private:
  void ReadEvents();
  /// Whether a device reports steps, as a mouse does, rather than positions, as a tablet does.
  bool IsRelative(std::uint16_t _device);

  const QWindow& window;
  Input& input;
  /// One of our own, so that the toolkit's choice of events stays as it is.
  xcb_connection_t* connection = nullptr;
  QSocketNotifier notifier{QSocketNotifier::Read};
  std::map<std::uint16_t, bool> relativeDevices;
};

}  // namespace piecemeal
