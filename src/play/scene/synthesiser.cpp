/*
 * Renders sound by adding into one buffer of samples, whose length the constructor fixes. Strike()
 * adds decaying sines and Rustle() adds filtered noise, both through Audible(), which limits the
 * work to the stretch where the sound can be heard. Reverberate() works on what the buffer holds
 * at that moment, so it belongs after the sounds it should echo. Finish() leaves the buffer alone
 * and returns a scaled, faded copy.
 */
#include "play/scene/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/consistant_random.h"

namespace piecemeal {
namespace {

constexpr double RATE = SoundClip::SAMPLE_RATE;
constexpr double RADIANS_PER_HERTZ = 2 * std::numbers::pi / RATE;
/// After this many decay times a sound is 60 dB down.
constexpr double AUDIBLE_DECAYS = 7;

std::size_t SampleAt(double _seconds) { return static_cast<std::size_t>(_seconds * RATE); }

// Multiplied in once per sample, this comes to 1/e, about 0.37, after `_decay` seconds.
double LossPerSample(double _decay) { return std::exp(-1 / (_decay * RATE)); }

}  // namespace

Synthesiser::Synthesiser(double _seconds) : samples(SampleAt(_seconds)) {}

double Synthesiser::Pitch(int _semitones) {
  constexpr double MIDDLE_C = 261.626;
  constexpr double OCTAVE = 12;
  return MIDDLE_C * std::exp2(_semitones / OCTAVE);
}

void Synthesiser::Strike(const Instrument& _instrument, double _time, double _frequency,
                         double _level) {
  const double swellPerSample = 1 / (1 + _instrument.attack * RATE);
  for (const Partial& partial : _instrument.partials) {
    const double frequency = _frequency * partial.ratio;
    // At or above half the sample rate, a sine would alias to a false, lower tone.
    if (frequency >= RATE / 2) continue;

    // Each sample of a dying sine follows from the two before it, which saves a sine per sample.
    const double step = frequency * RADIANS_PER_HERTZ;
    const double loss = LossPerSample(partial.decay);
    const double feedback = 2 * loss * std::cos(step);
    double previous = 0;
    // The recurrence starts from 0 and sin(step), so at the same level the value after this one is
    // loss * sin(2 * step).
    double value = _level * partial.level * std::sin(step);
    double swell = 0;
    for (double& sample : Audible(_time, partial.decay)) {
      if (swell < 1) swell += swellPerSample;
      sample += value * swell;
      const double next = feedback * value - loss * loss * previous;
      previous = value;
      value = next;
    }
  }
}

void Synthesiser::Rustle(double _time, double _decay, double _cutoff, double _level) {
  ConsistantRandom random(static_cast<int>(_cutoff));
  const double smoothing = 1 - std::exp(-_cutoff * RADIANS_PER_HERTZ);
  const double loss = LossPerSample(_decay);
  double once = 0;
  double twice = 0;
  for (double& sample : Audible(_time, _decay)) {
    once += (2 * random.NextDouble() - 1 - once) * smoothing;
    twice += (once - twice) * smoothing;
    sample += twice * _level;
    _level *= loss;
  }
}

void Synthesiser::Reverberate(double _level) {
  // In samples. They share no factor, so that their echoes do not pile up into a tone.
  constexpr std::size_t DELAYS[] = {1931, 2539, 3221, 4139};
  constexpr double REFLECTION = 0.68;

  // Each delay echoes this dry copy, not the echoes that earlier delays have added.
  const std::vector<double> dry = samples;
  for (const std::size_t delay : DELAYS) {
    std::vector<double> echo(dry.size());
    for (std::size_t i = delay; i < dry.size(); ++i) {
      // A lone sample of 1 returns as 0.68 after one delay and 0.4624 after two, until the clip
      // ends.
      echo[i] = (dry[i - delay] + echo[i - delay]) * REFLECTION;
      samples[i] += echo[i] * _level;
    }
  }
}

SoundClip Synthesiser::Finish(float _peak) const {
  constexpr double FADED_SHARE = 0.2;

  const auto [lowest, highest] = std::ranges::minmax(samples);
  const double gain = _peak / std::max(-lowest, highest);
  const double fadeLength = static_cast<double>(samples.size()) * FADED_SHARE;

  SoundClip clip{std::vector<float>(samples.size())};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Of 1000 samples the last 200 fade: sample 799 still gets 1, and sample 999 gets 0.
    const double fade = std::min(1.0, static_cast<double>(samples.size() - 1 - i) / fadeLength);
    clip.samples[i] = static_cast<float>(samples[i] * gain * fade);
  }
  return clip;
}

std::span<double> Synthesiser::Audible(double _time, double _decay) {
  // Both cuts are clamped: a sound that starts past the end gets an empty span, and one that
  // outlasts the clip is cut short.
  const auto rest = std::span(samples).subspan(std::min(SampleAt(_time), samples.size()));
  return rest.first(std::min(SampleAt(_decay * AUDIBLE_DECAYS), rest.size()));
}

}  // namespace piecemeal
