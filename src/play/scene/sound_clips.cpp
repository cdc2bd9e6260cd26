/*
 * Composes the table's sounds from numbers alone. Each composer builds a Synthesiser for a clip of
 * fixed length, adds strikes and rustles at chosen seconds, and returns what Finish() makes of
 * them. The short sounds do this directly, while the completion tunes are lists of phrases that
 * Perform() plays. Levels count only in relation to one another within a clip, because Finish()
 * scales the result to the peak it is given.
 */
#include "play/scene/sound_clips.h"

#include <initializer_list>

#include "play/scene/synthesiser.h"

namespace piecemeal {
namespace {

// Each partial is a frequency ratio, a level and a decay in seconds. Struck at 205 Hz, card rings
// at 205, 352.6 and 600.65 Hz, and the highest dies away first.
constexpr Partial CARD_PARTIALS[] = {{1, 1, 0.016}, {1.72, 0.6, 0.011}, {2.93, 0.35, 0.006}};
constexpr Instrument CARD{0.0008, CARD_PARTIALS};

constexpr Partial CLICK_PARTIALS[] = {{1, 1, 0.007}, {1.61, 0.6, 0.004}, {2.77, 0.3, 0.002}};
constexpr Instrument CLICK{0.0002, CLICK_PARTIALS};

// A wooden bar is carved so that its overtones lie near 4 and 10 times the note.
constexpr Partial MARIMBA_PARTIALS[] = {{1, 1, 0.24}, {3.98, 0.22, 0.05}, {9.9, 0.05, 0.012}};
constexpr Instrument MARIMBA{0.002, MARIMBA_PARTIALS};

constexpr Partial MUSIC_BOX_PARTIALS[] = {{1, 1, 0.5}, {2, 0.1, 0.25}, {6.27, 0.07, 0.04}};
constexpr Instrument MUSIC_BOX{0.001, MUSIC_BOX_PARTIALS};

// Whole-number ratios, as on a plucked string, with the higher ones weaker and shorter.
constexpr Partial HARP_PARTIALS[] = {{1, 1, 0.7}, {2, 0.4, 0.3}, {3, 0.16, 0.15}, {4, 0.07, 0.08}};
constexpr Instrument HARP{0.005, HARP_PARTIALS};

// Two partials that are almost in tune beat slowly, which makes a bell shimmer.
constexpr Partial BELL_PARTIALS[] = {
    {1, 1, 0.9}, {1.003, 0.4, 0.9}, {2, 0.3, 0.5}, {3.01, 0.14, 0.25}, {4.2, 0.08, 0.1}};
constexpr Instrument BELL{0.002, BELL_PARTIALS};

/// Notes in semitones from middle C, struck one after another.
struct Phrase {
  // Seconds from the start of the clip to the first note.
  double start;
  // Seconds from one note to the next. At 0.16, the twelfth note falls 1.76 s after the first.
  double interval;
  double level;
  std::initializer_list<int> notes;
};

SoundClip Perform(const Instrument& _instrument, std::initializer_list<Phrase> _phrases) {
  // The tune ends as the finished panel is about to appear.
  Synthesiser synthesiser(4.2);
  for (const Phrase& phrase : _phrases) {
    // Each phrase keeps its own time, so phrases can overlap, as a melody and its bass do when
    // both start at 0.
    double time = phrase.start;
    for (const int note : phrase.notes) {
      synthesiser.Strike(_instrument, time, Synthesiser::Pitch(note), phrase.level);
      time += phrase.interval;
    }
  }
  // Has to follow the last strike, since it echoes only what has been added by then.
  synthesiser.Reverberate(0.1);
  return synthesiser.Finish(0.9F);
}

SoundClip ComposeMusicBox() {
  return Perform(MUSIC_BOX, {{0, 0.16, 0.9, {19, 24, 28, 31, 29, 26, 21, 26, 28, 26, 23, 26}},
                             {0, 0.64, 0.6, {12, 5, 7}},
                             {1.98, 0.05, 0.7, {0, 7, 16, 24}}});
}

SoundClip ComposeMarimba() {
  return Perform(MARIMBA, {{0, 0.11, 0.8, {5, 9, 12, 17, 7, 10, 14, 19, 12, 16, 19, 22}},
                           {0, 0.44, 0.9, {-7, -2, 0, -7}},
                           {1.32, 0.075, 0.5, {21, 17, 21, 17, 21, 17, 21, 17}},
                           {2.09, 0.012, 0.8, {-7, 5, 12, 21, 29}}});
}

SoundClip ComposeHarp() {
  return Perform(HARP, {{0, 0.06, 0.5, {-5, -3, -1, 2, 4, 7, 9, 11, 14, 16, 19, 21, 23, 26}},
                        {1.05, 0.07, 0.6, {0, 7, 16, 21}},
                        {1.7, 0.07, 0.75, {-17, -5, 2, 11, 14, 19}}});
}

SoundClip ComposeBells() {
  return Perform(BELL,
                 {{0, 0.26, 0.8, {14, 18, 21, 23, 21, 25}}, {1.66, 0.03, 0.7, {2, 9, 18, 26}}});
}

/// A tab catches on the rim of its blank, and then goes home.
void AddClick(Synthesiser& _synthesiser) {
  constexpr double HOME = 0.028;
  _synthesiser.Rustle(0, 0.006, 5000, 0.9);
  _synthesiser.Strike(CLICK, 0, 1650, 0.3);
  _synthesiser.Rustle(HOME, 0.004, 4000, 1.2);
  _synthesiser.Strike(CLICK, HOME, 1180, 0.8);
  _synthesiser.Strike(CARD, HOME, 310, 0.5);
}

}  // namespace

SoundClip ComposeDropSound() {
  constexpr double BOUNCE = 0.045;
  Synthesiser synthesiser(0.18);
  synthesiser.Rustle(0, 0.012, 1800, 2);
  synthesiser.Strike(CARD, 0, 205, 1);
  synthesiser.Rustle(BOUNCE, 0.008, 2200, 0.5);
  synthesiser.Strike(CARD, BOUNCE, 260, 0.2);
  return synthesiser.Finish(0.35F);
}

SoundClip ComposeSnapSound() {
  Synthesiser synthesiser(0.16);
  AddClick(synthesiser);
  return synthesiser.Finish(0.55F);
}

SoundClip ComposePlacedSound() {
  Synthesiser synthesiser(0.7);
  AddClick(synthesiser);
  // The two notes, at about 523 and 784 Hz, start just after the tab has gone home at 0.028 s.
  synthesiser.Strike(MARIMBA, 0.035, Synthesiser::Pitch(12), 0.3);
  synthesiser.Strike(MARIMBA, 0.095, Synthesiser::Pitch(19), 0.2);
  return synthesiser.Finish(0.6F);
}

std::span<const CompletionSound> CompletionSounds() {
  // Static, so that the returned span stays valid after the call.
  static constexpr CompletionSound SOUNDS[] = {
      {"Sounds/music_box", ComposeMusicBox},
      {"Sounds/marimba", ComposeMarimba},
      {"Sounds/harp", ComposeHarp},
      {"Sounds/bells", ComposeBells},
  };
  return SOUNDS;
}

}  // namespace piecemeal
