#pragma once

#include <span>

#include "platform/sound.h"

// The table's sounds. Each call composes its clip anew.

namespace piecemeal {

/// Card falling on wood.
SoundClip ComposeDropSound();
/// Two pieces clicking together.
SoundClip ComposeSnapSound();
/// The same click, with a soft note of approval.
SoundClip ComposePlacedSound();

struct CompletionSound {
  /// Its name on the settings page.
  const char* term;
  SoundClip (*compose)();
};

/// The preferences refer to these by position, so new ones go at the end.
std::span<const CompletionSound> CompletionSounds();

}  // namespace piecemeal
