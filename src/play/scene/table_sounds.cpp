/*
 * Turns a composer function into a playing sound. Play() composes a clip on first use and shares
 * it from then on, PlayAtDistance() sets the volume, and PlayCompletionSound() picks the tune from
 * the options. What Play() returned for the last tune is kept, so that it can be stopped before
 * another starts.
 */
#include "play/scene/table_sounds.h"

#include <QRandomGenerator>

#include "play/scene/sound_clips.h"
#include "shell/state/options.h"

namespace piecemeal {
namespace {

constexpr float COMPLETION_VOLUME = 0.6F;
/// Sounds are at their loudest up to about the distance from which the whole board is in view.
constexpr float FULL_VOLUME_DISTANCE = 2.5F;

}  // namespace

QStringList TableSounds::CompletionSoundTerms() {
  QStringList terms;
  for (const CompletionSound& tune : CompletionSounds()) terms.append(tune.term);
  return terms;
}

void TableSounds::PlayAtDistance(Composer _composer, float _distance) {
  if (!options.PlayAudio()) return;
  // Up to 2.5 away the volume is 1, and at 5 it is 0.5.
  Play(_composer, FULL_VOLUME_DISTANCE / std::max(_distance, FULL_VOLUME_DISTANCE));
}

void TableSounds::PlayCompletionSound(std::optional<int> _instanceID) {
  const int count = static_cast<int>(CompletionSounds().size());
  const int choice = options.CompletionSound();
  if (choice <= Options::NO_SOUND) return;

  int index = choice - Options::FIRST_NAMED_SOUND;
  if (choice == Options::RANDOM_SOUND) {
    // With four tunes, instance 10 gives index 2.
    index = _instanceID ? *_instanceID % count : QRandomGenerator::global()->bounded(count);
  }
  // Checked before the stop below, so a choice outside the list leaves a playing tune alone.
  if (index < 0 || index >= count) return;

  StopCompletionSound();
  completionPlaying = Play(CompletionSounds()[index].compose, COMPLETION_VOLUME);
}

void TableSounds::StopCompletionSound() {
  if (completionPlaying) sound.Stop(*completionPlaying);
  completionPlaying.reset();
}

int TableSounds::Play(Composer _composer, float _volume) {
  // Looking up a new composer inserts a null pointer, which the next line fills in place through
  // the reference.
  std::shared_ptr<const SoundClip>& clip = clips[_composer];
  if (!clip) clip = std::make_shared<const SoundClip>(_composer());
  return sound.Play(clip, _volume);
}

}  // namespace piecemeal
