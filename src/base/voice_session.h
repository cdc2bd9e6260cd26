#pragma once

#include <bitset>
#include <variant>

#include "base/voice_handshake.h"

namespace piecemeal {

/// App to relay, again and again: the channel that the app wants to be in. It says everything
/// each time, so a lost one needs no repair, and it keeps the session alive.
struct VoiceStay {
  uint32_t attempt = 0;  ///< Grows with every change of mind.
  std::string token;     ///< A channel token, or empty for no channel.
};

/// Relay to app: the answer to a stay, or the news that the app has been put out.
struct VoiceStanding {
  uint32_t attempt = 0;
  bool inChannel = false;
};

/// One frame of sound, in either direction.
struct VoiceSpeech {
  uint32_t frameNumber = 0;
  std::string
      speaker;  ///< The account name. The relay fills it in; an app's word for it is ignored.
  std::string opus;
};

/// App to relay: the session is over.
struct VoiceGoodbye {};

using VoiceMessage = std::variant<VoiceStay, VoiceStanding, VoiceSpeech, VoiceGoodbye>;

/// One end of an open session: seals and opens its datagrams.
class VoiceSession {
 public:
  enum class End { APP, RELAY };

  /// Nothing when the other end's key is unusable.
  static std::optional<VoiceSession> Start(End _end, uint32_t _id, const VoiceKeyPair& _own,
                                           const VoiceKey& _other);
  /// The session that a datagram claims to belong to.
  static std::optional<uint32_t> IdOf(std::string_view _packet);

  std::string Seal(const VoiceMessage& _message);
  /// The same for a message that is already encoded.
  std::string SealBytes(std::string_view _plain);
  /// Nothing for a datagram that is forged, cut short, seen before or too old to tell.
  std::optional<VoiceMessage> Open(std::string_view _packet);

 private:
  /// Datagrams may overtake each other by this many.
  static constexpr size_t REPLAY_WINDOW = 1024;

  VoiceSession() = default;
  bool Admit(uint64_t _counter);

  uint32_t id = 0;
  VoiceKey sendKey = {};
  VoiceKey receiveKey = {};
  uint64_t sent = 0;
  uint64_t highestReceived = 0;
  std::bitset<REPLAY_WINDOW> received;  ///< Bit n stands for the counter `highestReceived - n`.
};

}  // namespace piecemeal
