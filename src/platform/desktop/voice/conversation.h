#pragma once

#include <functional>

#include "platform/desktop/voice/echo_canceller.h"
#include "platform/desktop/voice/mixer.h"
#include "platform/desktop/voice/outgoing_voice.h"

namespace piecemeal {

/// The sound of one stay in a channel. The devices are open only while one of these exists.
class Conversation {
 public:
  using Time = std::chrono::steady_clock::time_point;

  Conversation(AudioDevice& _device, bool _inputMuted, Time _now);
  ~Conversation();

  void SetInputMuted(bool _muted);
  /// Plays what the speaker has room for, and hands over what the microphone has captured.
  void Tick(Time _now, const std::function<void(VoiceSpeech)>& _send);

  Mixer& GetMixer() { return mixer; }
  /// Names what was wanted and could not be opened; empty when all is well.
  [[nodiscard]] std::string MissingDevices() const;
  /// The microphone was wanted and could not be opened.
  [[nodiscard]] bool LacksMicrophone() const { return !inputMuted && !microphone; }

 private:
  struct Microphone {
    EchoCanceller echo;
    OutgoingVoice voice;
    uint32_t nextFrameNumber;
  };

  void PlayDueFrames(Time _now);

  AudioDevice& device;
  bool hasSpeaker;
  bool inputMuted = true;
  std::optional<Microphone> microphone;
  Mixer mixer;
  Time began;
  Time lastMixed;
};

}  // namespace piecemeal
