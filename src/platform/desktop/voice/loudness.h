#pragma once

#include <algorithm>
#include <cmath>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// How loud a frame is, from 0 (a quiet room) to 1 (a shout), in even steps to the ear.
inline double Loudness(const AudioFrame& _frame) {
  constexpr double QUIET_DECIBELS = -55;
  constexpr double LOUD_DECIBELS = -10;
  constexpr double FULL_POWER = static_cast<double>(INT16_MAX) * INT16_MAX * VOICE_FRAME_SAMPLES;

  double power = 1;
  for (const double sample : _frame) power += sample * sample;
  const double decibels = 10 * std::log10(power / FULL_POWER);
  return std::clamp((decibels - QUIET_DECIBELS) / (LOUD_DECIBELS - QUIET_DECIBELS), 0.0, 1.0);
}

}  // namespace piecemeal
