#pragma once

#include <QThread>

#include "platform/sound.h"

namespace piecemeal {

/// Mixes on a thread of its own, so that a slow frame never breaks a sound. The default speaker is
/// opened for the first clip, and let go again after some seconds of silence.
class DesktopSound : public Sound {
 public:
  DesktopSound();
  ~DesktopSound() override;

  int Play(std::shared_ptr<const SoundClip> _clip, float _volume) override;
  void Stop(int _playing) override;

 private:
  class Mixer;

  QThread thread;
  /// Lives and ends on `thread`.
  Mixer* mixer;
  int lastPlaying = 0;
};

}  // namespace piecemeal
