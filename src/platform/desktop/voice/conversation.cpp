#include "platform/desktop/voice/conversation.h"

#include <utility>

namespace piecemeal {
namespace {

/// Bounds one tick, whatever the device claims.
constexpr int MAX_FRAMES_PER_TICK = 10;
/// A speaker that has taken nothing for this long is gone or stuck.
constexpr auto SPEAKER_PATIENCE = 10 * VOICE_FRAME_TIME;

}  // namespace

Conversation::Conversation(AudioDevice& _device, bool _inputMuted, Time _now)
    : device(_device), hasSpeaker(_device.OpenSpeaker()), began(_now), lastMixed(_now) {
  SetInputMuted(_inputMuted);
}

Conversation::~Conversation() {
  device.CloseMicrophone();
  device.CloseSpeaker();
}

void Conversation::SetInputMuted(bool _muted) {
  if (std::exchange(inputMuted, _muted) == _muted) return;
  if (_muted) {
    microphone.reset();
    device.CloseMicrophone();
  } else if (device.OpenMicrophone()) {
    microphone.emplace();
    // Numbering by the clock lets listeners take a short mute for a few lost frames.
    const auto now = std::chrono::steady_clock::now();
    microphone->nextFrameNumber = static_cast<uint32_t>((now - began) / VOICE_FRAME_TIME);
  }
}

void Conversation::Tick(Time _now, const std::function<void(VoiceSpeech)>& _send) {
  PlayDueFrames(_now);

  AudioFrame captured;
  for (int i = 0; i < MAX_FRAMES_PER_TICK && microphone && device.Capture(captured); ++i) {
    const uint32_t frameNumber = microphone->nextFrameNumber++;
    if (std::optional<std::string> opus =
            microphone->voice.Encode(microphone->echo.Clean(captured))) {
      _send({frameNumber, "", std::move(*opus)});
    }
  }
}

void Conversation::PlayDueFrames(Time _now) {
  for (int i = 0; i < MAX_FRAMES_PER_TICK && hasSpeaker && device.WantsFrame(); ++i) {
    const AudioFrame frame = mixer.Next();
    device.Play(frame);
    if (microphone) microphone->echo.Played(frame);
    lastMixed = _now;
  }
  // With no speaker to set the pace the clock does, so that one still sees who is talking.
  for (int i = 0; i < MAX_FRAMES_PER_TICK && _now - lastMixed > SPEAKER_PATIENCE; ++i) {
    mixer.Next();
    lastMixed += VOICE_FRAME_TIME;
  }
}

std::string Conversation::MissingDevices() const {
  const bool lacksMicrophone = LacksMicrophone();
  if (hasSpeaker) return lacksMicrophone ? "microphone" : "";
  return lacksMicrophone ? "microphone or speaker" : "speaker";
}

}  // namespace piecemeal
