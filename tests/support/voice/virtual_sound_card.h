#pragma once

#include <QProcess>
#include <functional>
#include <span>

#include "support/temp_folder.h"

namespace piecemeal {

/// A private PulseAudio server with one microphone and one speaker, both made of null sinks. A
/// program uses it when its PULSE_SERVER is `Address()`.
class VirtualSoundCard {
 public:
  /// Throws when PulseAudio does not start.
  VirtualSoundCard();
  ~VirtualSoundCard();

  QString Address() const;

  /// Plays a tone into the microphone from now on. The pitch must be a whole number.
  void Sing(double _hertz);
  /// Whether that pitch comes out of the speaker before real time runs out.
  bool Hears(double _hertz);
  /// Whether the speaker comes to play two seconds on end without that pitch.
  bool StopsHearing(double _hertz);

 private:
  void StartTool(QProcess& _process, const QString& _program, const QStringList& _arguments) const;
  /// Records the speaker, and hands over each frame until `_enough` says so.
  bool Listen(const std::function<bool(std::span<const int16_t>)>& _enough) const;

  TempFolder folder;
  QProcess server;
};

}  // namespace piecemeal
