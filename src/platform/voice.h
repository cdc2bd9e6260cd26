#pragma once

#include <functional>
#include <memory>
#include <string>

namespace piecemeal {

enum class VoiceLoginState { LOGGED_OUT, LOGGING_IN, LOGGED_IN };
enum class VoiceChannelState { DISCONNECTED, CONNECTING, CONNECTED };

struct VoiceLogin {
  std::string server;    ///< "host:port" of the relay.
  std::string relayKey;  ///< The relay's public key, in hexadecimal.
  std::string token;
  std::string clientID;
};

/// News of the other people in the channel, each known by the name of their voice account.
class VoiceListener {
 public:
  virtual ~VoiceListener() = default;

  /// Somebody is about to be heard for the first time. Muting them here lets no sound through.
  virtual void VoiceOnParticipantAdded(const std::string& _accountName) = 0;
  /// At most five times a second for each participant. The energy runs from 0 to 1.
  virtual void VoiceOnParticipantValueUpdated(const std::string& _accountName,
                                              double _audioEnergy) = 0;
};

/// Carries the user's voice to one channel and plays the others who are in it. Sound flows by
/// itself; states change by the calls below and inside `RunOnce`, and only that calls back.
class VoiceClient {
 public:
  /// Receives what went wrong, or an empty text. Not called for an attempt that was called off.
  using Completion = std::function<void(const std::string&)>;

  virtual ~VoiceClient() = default;

  /// Ends any earlier log-in.
  virtual void BeginLogin(const VoiceLogin& _login, Completion _done) = 0;
  /// Leaves the channel too.
  virtual void Logout() = 0;
  [[nodiscard]] virtual VoiceLoginState LoginState() const = 0;

  /// Moves to the channel that the token names. Only while logged in.
  virtual void BeginConnect(const std::string& _token, Completion _done) = 0;
  [[nodiscard]] virtual VoiceChannelState AudioState() const = 0;

  /// Silences a participant for this user only. False when the channel has no such participant.
  virtual bool SetLocalMute(const std::string& _accountName, bool _muted) = 0;
  /// A muted microphone is closed.
  virtual void SetInputMuted(bool _muted) = 0;
  /// The microphone is tried in a channel whenever it is not muted, and this holds what was last
  /// found. False until then.
  [[nodiscard]] virtual bool MicrophoneMissing() const = 0;

  virtual void RunOnce() = 0;
};

class Voice {
 public:
  virtual ~Voice() = default;

  /// The listener must outlive the client.
  virtual std::unique_ptr<VoiceClient> MakeClient(VoiceListener& _listener) = 0;
};

}  // namespace piecemeal
