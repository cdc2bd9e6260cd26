#pragma once

#include "platform/device.h"
#include "shell/requestor.h"

namespace piecemeal {

/// The listener of a dialog that is a dead end: whatever the answer, the app quits.
class QuitOnAnswer : public RequestorListener {
 public:
  static constexpr int EXIT = 1;

  explicit QuitOnAnswer(Device& _device) : device(_device) {}

  void RequestorResponse(int, int, RequestorButton) override { device.Quit(); }

 private:
  Device& device;
};

}  // namespace piecemeal
