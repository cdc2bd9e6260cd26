#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "play/voice/name_tags.h"
#include "records/puzzle_instance_info.h"

namespace piecemeal {

class JoinAttempt;
class Json;
class VoiceChat;
struct Shell;

/// The user's own microphone and hand, what the others announce of theirs, and the commands by
/// which a host sets them. The game server sees to it that commands come only from those entitled.
class FloorControl : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool voiceMuted READ VoiceMuted NOTIFY changed)
  Q_PROPERTY(bool handRaised READ HandRaised NOTIFY changed)
  Q_PROPERTY(bool handButtonShown READ HandButtonShown NOTIFY changed)
  Q_PROPERTY(bool microphoneMissing READ MicrophoneMissing NOTIFY changed)

 public:
  /// What each user has on or off, and announces to the others.
  enum class Signal { Microphone, Hand };
  /// What a host may set for one user or for everybody.
  enum class Command { Mute, Unmute, LowerHand };

  FloorControl(Shell& _shell, const JoinAttempt& _attempt, NameTags _tags, VoiceChat& _voice);

  Q_INVOKABLE void OnClick_Mute(bool _notifyServer);
  Q_INVOKABLE void OnClick_RaiseHand(bool _notifyServer);

  /// Lowers the hand without a word, on entering a puzzle or a workshop.
  void ClearHand();
  /// For after the open puzzle or workshop has changed.
  void UpdateHandRaisedState() { emit changed(); }
  /// Forgets what a newcomer announced on an earlier visit, and tells them the user's own state.
  void Greet(int _userID);

  void SendToUser(Command _command, int _userID);
  /// To the workshop if one is open, otherwise to the table.
  void SendToEverybody(Command _command);

  bool VoiceMuted() const;
  /// Then the mute button has nothing to mute.
  bool MicrophoneMissing() const;
  bool HandRaised() const;
  /// Hands are for workshops and custom puzzles.
  bool HandButtonShown() const;
  /// The instance that is open or being joined, if it is of a custom puzzle.
  InstanceRef CustomInstance() const;

 signals:
  void changed();

 private:
  void Flip(Signal _signal, bool _notifyServer);
  std::string StateEvent(Signal _signal) const;
  void StateEventReceived(Signal _signal, const Json& _eventNode);
  void OrderReceived(Command _command, const Json& _eventNode);

  Shell& shell;
  const JoinAttempt& attempt;
  NameTags tags;
  VoiceChat& voice;
};

}  // namespace piecemeal
