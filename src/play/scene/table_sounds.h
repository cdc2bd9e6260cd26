#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "platform/sound.h"

namespace piecemeal {

class Options;

/// Plays the sounds of the table and the tune for a finished puzzle.
class TableSounds {
 public:
  using Composer = SoundClip (*)();

  TableSounds(Sound& _sound, const Options& _options) : sound(_sound), options(_options) {}

  /// The names of the tunes, from `Options::FIRST_NAMED_SOUND` on.
  static QStringList CompletionSoundTerms();

  /// Softer the further away it happens, and silent while the sounds are switched off.
  void PlayAtDistance(Composer _composer, float _distance);
  /// Left to choose, everyone at one table hears the same tune; away from a table it is any.
  void PlayCompletionSound(std::optional<int> _instanceID);
  void StopCompletionSound();

 private:
  int Play(Composer _composer, float _volume);

  Sound& sound;
  const Options& options;
  /// Each is composed when it is first needed.
  std::map<Composer, std::shared_ptr<const SoundClip>> clips;
  std::optional<int> completionPlaying;
};

}  // namespace piecemeal
