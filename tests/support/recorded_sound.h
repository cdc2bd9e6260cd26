/*
 * Each call to Play appends a record that stays in the list, and the number it returns lets Stop
 * find that record again.
 */
#pragma once

#include <vector>

#include "platform/sound.h"

namespace piecemeal {

/// Keeps a list of what would have been heard.
struct RecordedSound : Sound {
  struct Played {
    std::shared_ptr<const SoundClip> clip;
    float volume = 0;
    bool stopped = false;
  };

  int Play(std::shared_ptr<const SoundClip> _clip, float _volume) override {
    // The first clip gets number 1.
    played.push_back({std::move(_clip), _volume});
    return static_cast<int>(played.size());
  }

  void Stop(int _playing) override {
    if (_playing > 0 && _playing <= std::ssize(played)) played[_playing - 1].stopped = true;
  }

  std::vector<Played> played;
};

}  // namespace piecemeal
