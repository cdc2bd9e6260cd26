#include "platform/desktop/voice/echo_canceller.h"

#include "platform/desktop/voice/loudness.h"

namespace piecemeal {
namespace {

/// The suppressor holds back one block, so it is given less than a frame at a time.
constexpr int BLOCK_SAMPLES = VOICE_FRAME_SAMPLES / 2;
/// Covers the buffers of both devices and the sound's way through the room.
constexpr int TAIL_FRAMES = 12;
/// A longer queue would pair an echo with a frame older than the one that caused it.
constexpr size_t MAX_QUEUED_FRAMES = 4;
/// On the scale of `Loudness`; about two decibels.
constexpr double MAX_GAIN = 0.05;

}  // namespace

EchoCanceller::EchoCanceller()
    : filter(speex_echo_state_init(BLOCK_SAMPLES, TAIL_FRAMES * VOICE_FRAME_SAMPLES),
             speex_echo_state_destroy),
      suppressor(speex_preprocess_state_init(BLOCK_SAMPLES, VOICE_SAMPLE_RATE),
                 speex_preprocess_state_destroy) {
  int rate = VOICE_SAMPLE_RATE;
  speex_echo_ctl(filter.get(), SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
  speex_preprocess_ctl(suppressor.get(), SPEEX_PREPROCESS_SET_ECHO_STATE, filter.get());
  // The suppressor is here for what is left of the echo. It would take a held note for noise.
  int noiseDecibels = 0;
  speex_preprocess_ctl(suppressor.get(), SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &noiseDecibels);
}

void EchoCanceller::Played(const AudioFrame& _frame) {
  if (played.size() == MAX_QUEUED_FRAMES) played.pop_front();
  played.push_back(_frame);
}

AudioFrame EchoCanceller::Clean(const AudioFrame& _captured) {
  AudioFrame reference{};
  if (!played.empty()) {
    reference = played.front();
    played.pop_front();
  }
  AudioFrame cleaned;
  for (int at = 0; at < VOICE_FRAME_SAMPLES; at += BLOCK_SAMPLES) {
    speex_echo_cancellation(filter.get(), &_captured[at], &reference[at], &cleaned[at]);
    speex_preprocess_run(suppressor.get(), &cleaned[at]);
  }
  // A held note can lead the filter astray for a moment, and it then adds an echo of its own.
  return Loudness(cleaned) > Loudness(_captured) + MAX_GAIN ? _captured : cleaned;
}

}  // namespace piecemeal
