/*
 * Simulates a sound device against the steady clock: the microphone yields a sine or silence frame
 * by frame, and the speaker stores what it is given. Both keep a due time that moves on by one
 * frame length per frame, so a late caller can catch up without drift. `Hears` and `StopsHearing`
 * drain the store again and again while they pump the caller's code.
 */
#include "support/voice/simulated_audio.h"

#include "support/voice/tones.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

constexpr int CONVINCING_FRAMES = 25;

SimulatedAudio::Time Now() { return std::chrono::steady_clock::now(); }

}  // namespace

SimulatedAudio::Recording SimulatedAudio::TakeRecording() {
  const std::scoped_lock lock(mutex);
  return std::exchange(recording, {});
}

bool SimulatedAudio::Hears(double _hertz, const std::function<void()>& _pump) {
  TakeRecording();
  int frames = 0;
  return WaitFor([&] {
    _pump();
    frames += FramesWithTone(_hertz, TakeRecording().samples);
    return frames >= CONVINCING_FRAMES;
  });
}

bool SimulatedAudio::StopsHearing(double _hertz, const std::function<void()>& _pump) {
  TakeRecording();
  size_t quietSamples = 0;
  return WaitFor([&] {
    _pump();
    const std::vector<int16_t> samples = TakeRecording().samples;
    // One frame with the tone starts the count again. A speaker that is given nothing adds no
    // samples, so it never passes for quiet.
    quietSamples = FramesWithTone(_hertz, samples) > 0 ? 0 : quietSamples + samples.size();
    return quietSamples / VOICE_FRAME_SAMPLES >= CONVINCING_FRAMES;
  });
}

bool SimulatedAudio::OpenMicrophone() {
  nextCaptureStart = Now();
  microphoneOpen = hasMicrophone.load();
  return microphoneOpen;
}

bool SimulatedAudio::Capture(AudioFrame& _frame) {
  if (Now() < nextCaptureStart + VOICE_FRAME_TIME) return false;
  const double pitch = hertz;
  // An onset is a change from 0 to a pitch, dated to the start of the frame; a change from one
  // pitch to another is none.
  if (!std::exchange(singing, pitch > 0) && singing) lastOnset = nextCaptureStart;
  _frame = ToneFrame(pitch, framesCaptured++);
  nextCaptureStart += VOICE_FRAME_TIME;
  return true;
}

bool SimulatedAudio::OpenSpeaker() {
  nextPlay = Now();
  return hasSpeaker;
}

bool SimulatedAudio::WantsFrame() { return Now() >= nextPlay; }

void SimulatedAudio::Play(const AudioFrame& _frame) {
  const std::scoped_lock lock(mutex);
  // `TakeRecording` leaves this empty, so the next frame sets a new start.
  if (recording.samples.empty()) recording.start = nextPlay;
  recording.samples.insert(recording.samples.end(), _frame.begin(), _frame.end());
  nextPlay += VOICE_FRAME_TIME;
}

}  // namespace piecemeal
