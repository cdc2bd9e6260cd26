#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// A microphone that hears a tone and a speaker that records, both running in real time.
class SimulatedAudio final : public AudioDevice {
 public:
  using Time = std::chrono::steady_clock::time_point;

  struct Recording {
    Time start;  ///< When the first sample was due.
    std::vector<int16_t> samples;
  };

  /// The pitch at the microphone from now on; 0 for silence.
  void Sing(double _hertz) { hertz = _hertz; }
  bool IsMicrophoneOpen() const { return microphoneOpen; }
  /// When the latest tone after a silence reached the microphone.
  Time LastOnset() const { return lastOnset; }
  /// What the speaker was given since the last call.
  Recording TakeRecording();

  /// Whether that pitch is played before real time runs out. Calls `_pump` meanwhile.
  bool Hears(double _hertz, const std::function<void()>& _pump);
  /// Whether the speaker comes to play half a second on end without that pitch.
  bool StopsHearing(double _hertz, const std::function<void()>& _pump);

  bool OpenMicrophone() override;
  void CloseMicrophone() override { microphoneOpen = false; }
  bool Capture(AudioFrame& _frame) override;
  bool OpenSpeaker() override;
  void CloseSpeaker() override {}
  bool WantsFrame() override;
  void Play(const AudioFrame& _frame) override;

  std::atomic<bool> hasMicrophone = true;
  std::atomic<bool> hasSpeaker = true;

 private:
  std::atomic<double> hertz = 0;
  std::atomic<bool> microphoneOpen = false;
  std::atomic<Time> lastOnset = Time();
  bool singing = false;
  int64_t framesCaptured = 0;
  Time nextCaptureStart;
  Time nextPlay;

  std::mutex mutex;
  Recording recording;
};

}  // namespace piecemeal
