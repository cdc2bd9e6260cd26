/*
 * Turns the bytes gathered by `Network` into JSON events and calls the handler registered for each
 * one's command. Handlers must be registered with `On()` before their events arrive, since an
 * unknown command is logged and dropped.
 */
#include "link/handle_input_events.h"

#include <stdexcept>

#include "base/log.h"
#include "base/wire.h"
#include "link/network.h"

namespace piecemeal {

namespace {

/// The separator and the byte after it.
constexpr std::size_t TRAILER_SIZE = 2;
/// "{}" and its trailer.
constexpr std::size_t SHORTEST_EVENT = 4;

}  // namespace

void HandleInputEvents::On(const std::string& _command, Handler _handler) {
  if (!handlers.emplace(_command, std::move(_handler)).second) {
    throw std::logic_error("The event '" + _command + "' already has a handler.");
  }
}

void HandleInputEvents::Update() {
  const std::string_view received = network.InputBuffer();
  if (received.size() < SHORTEST_EVENT ||
      received[received.size() - TRAILER_SIZE] != wire::EVENT_SEPARATOR) {
    return;
  }

  // Copies, since a handler may close the link and with it the buffer.
  std::vector<std::string> events;
  // Two short events, each "{}" with its two-byte trailer, make 8 bytes. Separators are found at 2
  // and 6, `start` moves to 4 and then 8, and the next search finds nothing.
  std::size_t start = 0;
  for (std::size_t end; (end = received.find(wire::EVENT_SEPARATOR, start)) < received.size() - 1;
       start = end + TRAILER_SIZE) {
    if (end > start) events.emplace_back(received.substr(start, end - start));
  }
  // Must precede the handlers: one that closes the link sets the buffer length to 0, and
  // subtracting `start` from that would wrap around.
  network.ConsumeInput(start);
  for (const std::string& event : events) Dispatch(event);
}

void HandleInputEvents::Dispatch(std::string_view _eventText) {
  try {
    const std::optional<Json> event = Json::Parse(_eventText);
    if (!event) throw std::runtime_error("not JSON");

    const std::string command = (*event)["command"].Utf8();
    Log::Verbose("Input command received: {}", command);
    if (const auto handler = handlers.find(command); handler != handlers.end()) {
      handler->second(*event);
    } else {
      Log::Warning("Unknown command:  '{}'", command);
    }
  } catch (const std::exception& error) {
    Log::Error("Exception when processing command json text: {} ({})", _eventText, error.what());
  }
}

}  // namespace piecemeal
