/*
 * Reads each option straight from the preferences and keeps no copy, so a getter sees what was
 * last set. Each setter writes its value and then emits `changed`, which does not say which option
 * it was.
 */
#include "shell/state/options.h"

#include "platform/preferences.h"

namespace piecemeal {

namespace {

constexpr auto SOUND_KEY = "Sound";
constexpr auto SHOW_TIMER_KEY = "ShowTimer";
constexpr auto COMPLETION_SOUND_KEY = "completion_sound";
constexpr auto MAT_COLOR_KEY = "matColor";

}  // namespace

// Sound is on until the user chooses; the timer below starts off.
bool Options::PlayAudio() const { return preferences.GetInt(SOUND_KEY, 1) != 0; }

void Options::SetPlayAudio(bool _playAudio) {
  preferences.SetInt(SOUND_KEY, _playAudio);
  preferences.Save();
  emit changed();
}

bool Options::ShowPuzzleTimer() const { return preferences.GetInt(SHOW_TIMER_KEY, 0) != 0; }

void Options::SetShowPuzzleTimer(bool _showPuzzleTimer) {
  preferences.SetInt(SHOW_TIMER_KEY, _showPuzzleTimer);
  preferences.Save();
  emit changed();
}

int Options::CompletionSound() const {
  return preferences.GetInt(COMPLETION_SOUND_KEY, RANDOM_SOUND);
}

void Options::SetCompletionSound(int _choice) {
  preferences.SetInt(COMPLETION_SOUND_KEY, _choice);
  emit changed();
}

QColor Options::GetMatColor() const {
  // Stored without the '#': "B60705" becomes "#B60705". Text that makes no colour falls back to
  // the default.
  const QColor stored('#' + preferences.GetString(MAT_COLOR_KEY));
  return stored.isValid() ? stored : DEFAULT_MAT_COLOR;
}

void Options::SetMatColor(const QColor& _color) {
  preferences.SetString(MAT_COLOR_KEY, _color.name().mid(1).toUpper());
  emit changed();
}

}  // namespace piecemeal
