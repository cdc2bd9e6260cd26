#pragma once

#include <cmath>
#include <numbers>
#include <span>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// The amplitude of a test tone, as a share of full scale.
inline constexpr double TONE_LEVEL = 0.25;

/// Frame number `_index` of an endless sine.
inline AudioFrame ToneFrame(double _hertz, int64_t _index) {
  AudioFrame frame;
  int64_t position = _index * VOICE_FRAME_SAMPLES;
  for (int16_t& sample : frame) {
    const double seconds = static_cast<double>(position++) / VOICE_SAMPLE_RATE;
    sample = static_cast<int16_t>(TONE_LEVEL * INT16_MAX *
                                  std::sin(2 * std::numbers::pi * _hertz * seconds));
  }
  return frame;
}

/// The amplitude of one pitch in the sound, as a share of full scale.
inline double LevelOf(double _hertz, std::span<const int16_t> _samples) {
  const double step = 2 * std::numbers::pi * _hertz / VOICE_SAMPLE_RATE;
  double real = 0;
  double imaginary = 0;
  double angle = 0;
  for (const int16_t sample : _samples) {
    real += sample * std::cos(angle);
    imaginary += sample * std::sin(angle);
    angle += step;
  }
  return 2 * std::hypot(real, imaginary) / static_cast<double>(_samples.size()) / INT16_MAX;
}

/// How many frames of the sound plainly hold that pitch.
inline int FramesWithTone(double _hertz, std::span<const int16_t> _samples) {
  int frames = 0;
  for (; _samples.size() >= VOICE_FRAME_SAMPLES; _samples = _samples.subspan(VOICE_FRAME_SAMPLES)) {
    if (LevelOf(_hertz, _samples.first(VOICE_FRAME_SAMPLES)) > TONE_LEVEL / 4) ++frames;
  }
  return frames;
}

}  // namespace piecemeal
