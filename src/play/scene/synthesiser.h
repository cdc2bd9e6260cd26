#pragma once

#include <span>
#include <vector>

#include "platform/sound.h"

namespace piecemeal {

/// One of the ways in which a struck body rings: a sine that dies away.
struct Partial {
  /// Its frequency, as a multiple of the note's.
  double ratio = 1;
  double level = 1;
  /// The seconds in which it falls to about a third.
  double decay = 1;
};

struct Instrument {
  /// The seconds over which a note swells. Shorter sounds harder.
  double attack = 0;
  std::span<const Partial> partials;
};

/// Builds a sound clip out of notes and rustles.
class Synthesiser {
 public:
  explicit Synthesiser(double _seconds);

  /// The frequency of a note, counted in semitones from middle C.
  static double Pitch(int _semitones);

  void Strike(const Instrument& _instrument, double _time, double _frequency, double _level);
  /// A burst of noise with little above `_cutoff` hertz: card rubbing on card.
  void Rustle(double _time, double _decay, double _cutoff, double _level);
  /// Adds the echoes of a small room to everything so far.
  void Reverberate(double _level);
  /// The clip, faded out at its end and scaled so that its loudest sample is `_peak`.
  SoundClip Finish(float _peak) const;

 private:
  /// The samples from `_time` on, for as long as a sound with this decay can be heard.
  std::span<double> Audible(double _time, double _decay);

  std::vector<double> samples;
};

}  // namespace piecemeal
