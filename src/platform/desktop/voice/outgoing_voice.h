#pragma once

#include <memory>
#include <optional>
#include <string>

#include <opus/opus.h>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// Codes the user's voice, and keeps silence off the network.
class OutgoingVoice {
 public:
  OutgoingVoice();

  /// Nothing once the user has been silent for a moment.
  std::optional<std::string> Encode(const AudioFrame& _frame);

 private:
  std::unique_ptr<OpusEncoder, decltype(&opus_encoder_destroy)> encoder;
  int framesUntilPause = 0;
};

}  // namespace piecemeal
