#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/json.h"

namespace piecemeal {

class Network;

/// Cuts what the game server sent into events, and hands each to the handler of its "command".
class HandleInputEvents {
 public:
  using Handler = std::function<void(const Json&)>;

  explicit HandleInputEvents(Network& _network) : network(_network) {}

  /// An event has one handler, for the life of the app: a second one is a programming error.
  void On(const std::string& _command, Handler _handler);

  /// `events.On("move", this, &PieceRelay::MoveEventReceived)`
  template <class Receiver>
  void On(const std::string& _command, Receiver* _receiver,
          void (Receiver::*_handler)(const Json&)) {
    On(_command, std::bind_front(_handler, _receiver));
  }

  /// Once a frame, after the link has read.
  void Update();

  /// Handles one event. Whatever goes wrong with it is logged and goes no further.
  void Dispatch(std::string_view _eventText);

 private:
  Network& network;
  std::map<std::string, Handler> handlers;
};

}  // namespace piecemeal
