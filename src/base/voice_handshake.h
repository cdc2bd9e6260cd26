#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The two datagrams that open a voice session. See docs/protocol.md.
namespace piecemeal {

/// The first byte of every voice datagram.
enum class VoicePacketType : uint8_t { HELLO = 1, WELCOME = 2, SESSION = 3 };

/// No voice datagram is longer, so none is split on its way.
inline constexpr size_t MAX_VOICE_PACKET_SIZE = 1200;

inline constexpr size_t VOICE_KEY_SIZE = 32;
using VoiceKey = std::array<unsigned char, VOICE_KEY_SIZE>;

std::string VoiceKeyToHex(const VoiceKey& _key);
std::optional<VoiceKey> VoiceKeyFromHex(std::string_view _hex);

struct VoiceKeyPair {
  VoiceKey publicKey;
  VoiceKey secretKey;

  static VoiceKeyPair Generate();
  static VoiceKeyPair FromSecret(const VoiceKey& _secretKey);
};

/// An app asks for a session. Only the relay can read the credentials.
struct VoiceHello {
  VoiceKey appKey;  ///< Public, and made for this one session.
  std::string token;
  std::string clientID;
};

/// The relay's answer. It is never longer than the hello, so it is of no use for flooding others.
struct VoiceWelcome {
  static constexpr uint32_t REFUSED = 0;

  uint32_t sessionID = REFUSED;
  /// Public, and made for this one session: a recorded hello played again leads to other keys.
  VoiceKey relaySessionKey = {};
};

std::string SealHello(std::string_view _token, std::string_view _clientID, const VoiceKeyPair& _app,
                      const VoiceKey& _relay);
std::optional<VoiceHello> OpenHello(std::string_view _packet, const VoiceKeyPair& _relay);

std::string SealWelcome(const VoiceWelcome& _welcome, const VoiceKeyPair& _relay,
                        const VoiceKey& _app);
std::optional<VoiceWelcome> OpenWelcome(std::string_view _packet, const VoiceKeyPair& _app,
                                        const VoiceKey& _relay);

}  // namespace piecemeal
