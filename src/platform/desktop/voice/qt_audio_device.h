#pragma once

#include <memory>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// The system's default microphone and speaker. Call on the main thread.
std::unique_ptr<AudioDevice> MakeSystemAudioDevice();

}  // namespace piecemeal
