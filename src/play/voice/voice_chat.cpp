/*
 * Keeps the user in the voice channel that fits where they are, and shows on the name tags who is
 * speaking. UpdateChatState() works out the channel that is due and either connects to it or logs
 * out; replies from the server, pauses and the periodic check in Update() all lead there.
 * Connecting takes two steps, a log-in and then a join, each with its own token and an answer that
 * comes through a callback. `voiceChannel` holds the channel last asked for, which need not be
 * connected yet.
 */
#include "play/voice/voice_chat.h"

#include "base/frame_clock.h"
#include "base/log.h"
#include "base/voice_names.h"
#include "base/voice_token.h"
#include "link/identity.h"
#include "link/network.h"
#include "platform/platform.h"
#include "play/session/join_attempt.h"
#include "shell/app_settings.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/server_time.h"
#include "shell/state/user_flags.h"

namespace piecemeal {
namespace {

/// The app's own settings, with the server's word for each that it lacks.
VoiceSettings Completed(const VoiceSettings& _own, const Json& _reply) {
  // The choice is made field by field, so an app that sets only the server still gets the other
  // four from the reply.
  const auto choose = [&](const std::string& _value, const char* _key) {
    return _value.empty() ? _reply[_key].Utf8() : _value;
  };
  return {.issuer = choose(_own.issuer, "voice_issuer"),
          .domain = choose(_own.domain, "voice_domain"),
          .server = choose(_own.server, "voice_server"),
          .key = choose(_own.key, "voice_key"),
          .relayKey = choose(_own.relayKey, "voice_relay_key")};
}

}  // namespace

VoiceChat::VoiceChat(Shell& _shell, const JoinAttempt& _attempt, NameTags _tags)
    : shell(_shell), attempt(_attempt), tags(_tags) {
  connect(&shell.news, &News::connectReplyRead, this, &VoiceChat::ConnectReplyRead);
  connect(&shell.news, &News::paused, this, [this] { SetPaused(true); });
  connect(&shell.news, &News::resumed, this, [this] { SetPaused(false); });
}

void VoiceChat::ConnectReplyRead(const Json& _reply) {
  const std::string account = VoiceAccountName(shell.network.segmentID, shell.account.userID);
  const VoiceSettings fresh = Completed(shell.settings.voice, _reply);
  // A repeated reply that changes nothing must not interrupt a conversation.
  if (account == userVoiceID && fresh == settings) return;
  userVoiceID = account;
  settings = fresh;
  // The old log-in was made with the old account and settings, so it is given up before the due
  // channel is sought again.
  DisconnectFromVoice();
  UpdateChatState();
}

void VoiceChat::SetPaused(bool _paused) {
  voicePaused = _paused;
  UpdateChatState();
}

void VoiceChat::Update() {
  // There is no client until a channel has first been due, and then nothing needs running.
  if (!voiceClient) return;
  voiceClient->RunOnce();
  if (std::exchange(microphoneMissing, voiceClient->MicrophoneMissing()) != microphoneMissing) {
    emit microphoneMissingChanged();
  }
  // The client runs at each call, but the connection is checked only after more than CHECK_PERIOD
  // has passed on the unscaled clock.
  if (shell.clock.UnscaledTime() - prevCheckVoiceStatusTime <= CHECK_PERIOD) return;
  UpdateVoiceStatus();
  prevCheckVoiceStatusTime = shell.clock.UnscaledTime();
}

void VoiceChat::UpdateChatState() {
  if (std::string due = ShouldBeConnectedToVoiceChannel(); due.empty()) {
    DisconnectFromVoice();
  } else {
    ConnectToVoice(std::move(due));
  }
}

// An empty result means that no channel is due. A puzzle, open or being joined, takes precedence
// over a workshop: alone at a table, the user gets no channel even if the workshop has five
// members. One member is never enough, as there would be nobody to talk to.
std::string VoiceChat::ShouldBeConnectedToVoiceChannel() const {
  const Current& current = shell.current;
  const int segment = shell.network.segmentID;
  const int instanceID =
      current.puzzleInstance ? current.puzzleInstance->id : attempt.attemptToJoinPuzzleInstanceID;
  if (voicePaused) return "";
  if (instanceID != JoinAttempt::NO_INSTANCE) {
    return current.member_info_list.size() > 1 ? PuzzleVoiceChannel(segment, instanceID) : "";
  }
  if (current.workshop && current.workshop_member_info_list.size() > 1) {
    return WorkshopVoiceChannel(segment, current.workshop->id);
  }
  return "";
}

void VoiceChat::ConnectToVoice(std::string _channel) {
  Log::Verbose("ConnectToVoice() called for channel {}", _channel);
  if (shell.platform.voice == nullptr) return;
  if (!voiceClient) {
    voiceClient = shell.platform.voice->MakeClient(*this);
    // A mute chosen before the client existed had nothing to act on, so it is applied now.
    ApplyMicrophoneMute();
  }

  // Only these two states start anything. In any other, such as a log-in under way, the call
  // leaves things as they are.
  if (voiceClient->LoginState() == VoiceLoginState::LOGGED_IN) {
    ConnectToVoiceChannel(std::move(_channel));
  } else if (voiceClient->LoginState() == VoiceLoginState::LOGGED_OUT) {
    const VoiceLogin login{.server = settings.server,
                           .relayKey = settings.relayKey,
                           .token = MakeToken(""),
                           .clientID = shell.identity.GetClientID().toStdString()};
    // The channel is moved into the callback because the join has to wait for the log-in to
    // succeed.
    voiceClient->BeginLogin(login,
                            [this, channel = std::move(_channel)](const std::string& _error) {
                              if (_error.empty()) {
                                ConnectToVoiceChannel(channel);
                              } else {
                                LogFailure("ConnectToVoice() BeginLogin()", _error);
                              }
                            });
  }
}

void VoiceChat::ConnectToVoiceChannel(std::string _voiceChannel) {
  Log::Verbose("ConnectToVoiceChannel() _voiceChannel: {}, voiceChannel: {}, voiceChannelID: {}",
               _voiceChannel, voiceChannel, ConnectedChannel());
  // UpdateChatState() may ask for the same channel many times; it is joined again only if the
  // connection has dropped.
  if (_voiceChannel == voiceChannel && voiceClient->AudioState() != VoiceChannelState::DISCONNECTED)
    return;

  // Speakers of the previous channel send no more updates, so their glow would otherwise remain.
  DimTags();
  // Set before the answer arrives, so that the periodic check can notice a failed join and try
  // again.
  voiceChannel = std::move(_voiceChannel);
  voiceClient->BeginConnect(MakeToken(voiceChannel), [this](const std::string& _error) {
    if (_error.empty()) {
      // Lets the next failure be logged again.
      failing = false;
      Log::Verbose("Joined voice channel {}", voiceChannel);
    } else {
      LogFailure("ConnectToVoiceChannel() BeginConnect()", _error);
    }
  });
}

void VoiceChat::DisconnectFromVoice() {
  Log::Verbose("DisconnectFromVoice() called");
  // With no channel recorded, the periodic check does not reconnect what was left on purpose.
  voiceChannel.clear();
  DimTags();
  if (voiceClient) voiceClient->Logout();
}

void VoiceChat::UpdateVoiceStatus() {
  // A recorded channel implies a client, since only a join records one; testing it first guards
  // the call that follows.
  if (voiceChannel.empty() || voiceClient->AudioState() != VoiceChannelState::DISCONNECTED) return;
  DimTags();
  // Not `voiceChannel` again: a change that came during a log-in has not been acted on.
  UpdateChatState();
}

std::string VoiceChat::MakeToken(std::string _channel) const {
  // Counted from the server's time, so that a wrong clock on the device does not yield a token
  // that has already expired.
  const int64_t expiry =
      shell.serverTime.GetCurrentServerTime() + std::chrono::seconds(TOKEN_LIFETIME).count();
  return MakeVoiceToken(
      {settings.issuer, settings.domain, userVoiceID, std::move(_channel), expiry}, settings.key);
}

// The check tries again and again, and one line says all there is to say.
void VoiceChat::LogFailure(std::string_view _step, const std::string& _error) {
  if (!std::exchange(failing, true)) Log::Warning("{} exception: {}", _step, _error);
}

std::string VoiceChat::ConnectedChannel() const {
  // `voiceChannel` alone would not do, as it is set while the join is still under way.
  return voiceClient && voiceClient->AudioState() == VoiceChannelState::CONNECTED ? voiceChannel
                                                                                  : "";
}

void VoiceChat::ApplyMicrophoneMute() {
  if (voiceClient) voiceClient->SetInputMuted(shell.userFlags.voiceMuted);
}

void VoiceChat::SetUserLocalMuteState(int _userID, bool _muted) {
  // The flag is stored even without a client or when the player is not in the channel;
  // VoiceOnParticipantAdded() applies it when they appear.
  shell.userFlags.SetUserLocalMuteState(_userID, _muted);
  SetUserLocalVoiceMuteState(_userID, _muted);
  tags.UpdateUserState(_userID);
}

void VoiceChat::SetUserLocalVoiceMuteState(int _userID, bool _muted) {
  if (voiceClient &&
      voiceClient->SetLocalMute(VoiceAccountName(shell.network.segmentID, _userID), _muted)) {
    Log::Verbose("User {} local mute set to {}", _userID, _muted ? "True" : "False");
  }
}

void VoiceChat::VoiceOnParticipantAdded(const std::string& _accountName) {
  const std::optional<int> userID = UserOfVoiceAccount(shell.network.segmentID, _accountName);
  // The client is told of the mute anew for each arrival, as the lasting record is in the user
  // flags.
  if (userID && shell.userFlags.UserIsLocalMuted(*userID))
    SetUserLocalVoiceMuteState(*userID, true);
}

void VoiceChat::VoiceOnParticipantValueUpdated(const std::string& _accountName,
                                               double _audioEnergy) {
  const std::optional<int> userID = UserOfVoiceAccount(shell.network.segmentID, _accountName);
  if (!userID) return;
  // Remembered so that DimTags() knows whose tags to darken.
  speakers.insert(*userID);
  // The list that is not on show goes dark, or it would come back with a stale glow.
  const bool atTable = shell.navigator.PageIsInNavigationStack(PageId::Puzzle);
  // The table counts as on show anywhere in the navigation stack, the lobby only when the workshop
  // is the current page and no table is open.
  const bool inLobby = !atTable && shell.navigator.CurrentPage() == PageId::Workshop;
  tags.table.DisplayVolume(*userID, atTable ? _audioEnergy : 0);
  tags.lobby.DisplayVolume(*userID, inLobby ? _audioEnergy : 0);
}

void VoiceChat::DimTags() {
  // Takes the set and empties it in one step, so a second call has nothing to do until somebody is
  // heard again.
  for (const int userID : std::exchange(speakers, {})) {
    tags.table.DisplayVolume(userID, 0);
    tags.lobby.DisplayVolume(userID, 0);
  }
}

}  // namespace piecemeal
