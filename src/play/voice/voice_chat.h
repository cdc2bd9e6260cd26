#pragma once

#include <QObject>
#include <memory>
#include <set>
#include <string>

#include "base/voice_settings.h"
#include "platform/voice.h"
#include "play/voice/name_tags.h"

namespace piecemeal {

class JoinAttempt;
class Json;
struct Shell;

/// Keeps the user in the voice channel of the puzzle or workshop that they share with others, and
/// shows who is speaking. Nothing that goes wrong here reaches the user.
class VoiceChat : public QObject, private VoiceListener {
  Q_OBJECT

 public:
  static constexpr double CHECK_PERIOD = 1;
  static constexpr std::chrono::hours TOKEN_LIFETIME{48};

  VoiceChat(Shell& _shell, const JoinAttempt& _attempt, NameTags _tags);

  /// Once a frame.
  void Update();
  /// Enters or leaves a channel as the situation asks. For after every change of a roster, and of
  /// the open puzzle or workshop.
  void UpdateChatState();
  /// The name of the channel that is due now, or empty.
  std::string ShouldBeConnectedToVoiceChannel() const;

  /// Makes the microphone follow `UserFlags::voiceMuted`.
  void ApplyMicrophoneMute();
  /// Silences a speaker for this user only, now and whenever they come back.
  void SetUserLocalMuteState(int _userID, bool _muted);

  /// The channel in which sound flows now, or empty.
  std::string ConnectedChannel() const;
  /// The device has no microphone that voice chat could open.
  bool MicrophoneMissing() const { return microphoneMissing; }

 signals:
  void microphoneMissingChanged();

 private:
  void ConnectReplyRead(const Json& _reply);
  void SetPaused(bool _paused);
  void ConnectToVoice(std::string _channel);
  void ConnectToVoiceChannel(std::string _voiceChannel);
  void DisconnectFromVoice();
  void UpdateVoiceStatus();
  std::string MakeToken(std::string _channel) const;
  void LogFailure(std::string_view _step, const std::string& _error);
  void SetUserLocalVoiceMuteState(int _userID, bool _muted);
  void DimTags();

  void VoiceOnParticipantAdded(const std::string& _accountName) override;
  void VoiceOnParticipantValueUpdated(const std::string& _accountName,
                                      double _audioEnergy) override;

  Shell& shell;
  const JoinAttempt& attempt;
  NameTags tags;
  VoiceSettings settings;
  std::string userVoiceID;
  bool voicePaused = false;
  /// Joined or being joined.
  std::string voiceChannel;
  double prevCheckVoiceStatusTime = 0;
  /// A failure has been logged, and nothing has worked since.
  bool failing = false;
  /// Whose tags may be lit.
  std::set<int> speakers;
  bool microphoneMissing = false;
  /// Made at the first join.
  std::unique_ptr<VoiceClient> voiceClient;
};

}  // namespace piecemeal
