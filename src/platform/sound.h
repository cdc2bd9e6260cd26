#pragma once

#include <memory>
#include <vector>

namespace piecemeal {

/// One channel of samples from -1 to 1.
struct SoundClip {
  static constexpr int SAMPLE_RATE = 48000;

  std::vector<float> samples;
};

/// Plays clips, any number at once. With no audio device it stays silent.
class Sound {
 public:
  virtual ~Sound() = default;

  /// Returns a number above 0 by which this playing can be stopped.
  virtual int Play(std::shared_ptr<const SoundClip> _clip, float _volume) = 0;
  virtual void Stop(int _playing) = 0;
};

}  // namespace piecemeal
