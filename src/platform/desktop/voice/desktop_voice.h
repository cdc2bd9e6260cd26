#pragma once

#include "platform/desktop/voice/audio_device.h"
#include "platform/voice.h"

namespace piecemeal {

/// Voice chat through the server's relay. Each client runs its sound on a thread of its own.
class DesktopVoice final : public Voice {
 public:
  /// With the system's microphone and speaker, which are not touched before a client is made.
  DesktopVoice() = default;
  /// With a stand-in for them, which must outlive the clients.
  explicit DesktopVoice(AudioDevice& _device) : device(&_device) {}

  std::unique_ptr<VoiceClient> MakeClient(VoiceListener& _listener) override;

 private:
  std::unique_ptr<AudioDevice> systemDevice;
  AudioDevice* device = nullptr;
};

}  // namespace piecemeal
