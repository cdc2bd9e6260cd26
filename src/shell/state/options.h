#pragma once

#include <QColor>
#include <QObject>

namespace piecemeal {

class Preferences;

/// The choices that the settings page makes and the table follows, kept in the preferences.
class Options : public QObject {
  Q_OBJECT

 public:
  // The values of the completion sound. The named sounds follow on from the last.
  static constexpr int NO_SOUND = 0;
  static constexpr int RANDOM_SOUND = 1;
  static constexpr int FIRST_NAMED_SOUND = 2;

  static constexpr QColor DEFAULT_MAT_COLOR{0xB6, 0x07, 0x05};

  explicit Options(Preferences& _preferences) : preferences(_preferences) {}

  bool PlayAudio() const;
  void SetPlayAudio(bool _playAudio);
  bool ShowPuzzleTimer() const;
  void SetShowPuzzleTimer(bool _showPuzzleTimer);
  int CompletionSound() const;
  void SetCompletionSound(int _choice);
  QColor GetMatColor() const;
  void SetMatColor(const QColor& _color);

 signals:
  void changed();

 private:
  Preferences& preferences;
};

}  // namespace piecemeal
