#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace piecemeal {

inline constexpr int VOICE_SAMPLE_RATE = 48'000;
inline constexpr std::chrono::milliseconds VOICE_FRAME_TIME{20};
inline constexpr int VOICE_FRAME_SAMPLES = 960;

/// Mono sound, in the portions in which it is coded and sent.
using AudioFrame = std::array<int16_t, VOICE_FRAME_SAMPLES>;

/// A microphone and a speaker. Only the voice thread uses one, and no call may wait or run
/// the event loop.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// False when there is none.
  virtual bool OpenMicrophone() = 0;
  virtual void CloseMicrophone() = 0;
  /// False until a whole frame has been captured.
  virtual bool Capture(AudioFrame& _frame) = 0;

  /// False when there is none.
  virtual bool OpenSpeaker() = 0;
  virtual void CloseSpeaker() = 0;
  /// Whether the speaker has room for another frame. This is what paces playback.
  virtual bool WantsFrame() = 0;
  virtual void Play(const AudioFrame& _frame) = 0;
};

}  // namespace piecemeal
