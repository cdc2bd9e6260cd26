/*
 * Seals and opens the hello and the welcome with libsodium's public-key boxes. A hello carries the
 * app's public key in clear ahead of its box, and the relay uses that key to open it. The welcome
 * goes back boxed for the same app key and brings the session number and the relay's session key.
 * Both openers return nothing for a wrong type, a box that does not open or content that is cut
 * short, without saying which.
 */
#include "base/voice_handshake.h"

#include <stdexcept>

#include <sodium.h>

#include "base/byte_stream.h"
#include "base/secure_random.h"

namespace piecemeal {
namespace {

constexpr auto HELLO = static_cast<uint8_t>(VoicePacketType::HELLO);
constexpr auto WELCOME = static_cast<uint8_t>(VoicePacketType::WELCOME);

/// Both directions share one key, so the type goes inside too: a hello cannot come back as a
/// welcome. Empty when the recipient's key is unusable.
std::string Box(uint8_t _type, std::string_view _content, const VoiceKeyPair& _sender,
                const VoiceKey& _recipient) {
  const std::string plain = ByteWriter().Number(_type).Rest(_content).Take();
  // The nonce is 24 random bytes, so a repeat under the same keys is negligible and no counter has
  // to be kept. It travels in clear before the box, since the recipient needs it.
  std::array<unsigned char, crypto_box_NONCEBYTES> nonce{};
  randombytes_buf(nonce.data(), nonce.size());
  std::string sealed(plain.size() + crypto_box_MACBYTES, '\0');
  if (crypto_box_easy(AsWritableBytes(sealed), AsBytes(plain), plain.size(), nonce.data(),
                      _recipient.data(), _sender.secretKey.data()) != 0) {
    return {};
  }
  return ByteWriter().Array(nonce).Rest(sealed).Take();
}

/// Empty unless the rest of the packet is a box of that type from that sender.
std::string Unbox(uint8_t _type, ByteReader& _packet, const VoiceKeyPair& _recipient,
                  const VoiceKey& _sender) {
  const auto nonce = _packet.Array<crypto_box_NONCEBYTES>();
  const std::string_view sealed = _packet.Rest();
  // A genuine box holds at least the inner type byte, so it is longer than a bare MAC. The check
  // also keeps the subtraction below from wrapping and front() from meeting an empty text.
  if (sealed.size() <= crypto_box_MACBYTES) return {};
  std::string plain(sealed.size() - crypto_box_MACBYTES, '\0');
  if (crypto_box_open_easy(AsWritableBytes(plain), AsBytes(sealed), sealed.size(), nonce.data(),
                           _sender.data(), _recipient.secretKey.data()) != 0) {
    return {};
  }
  // The type byte outside the box is not authenticated, so the one inside decides. It is stripped
  // before the content is returned.
  return static_cast<uint8_t>(plain.front()) == _type ? plain.substr(1) : "";
}

}  // namespace

std::string VoiceKeyToHex(const VoiceKey& _key) {
  // Two digits for each of 32 bytes, and one more place for the zero that sodium_bin2hex appends:
  // 65 in all.
  std::array<char, 2 * VOICE_KEY_SIZE + 1> hex{};
  return sodium_bin2hex(hex.data(), hex.size(), _key.data(), _key.size());
}

std::optional<VoiceKey> VoiceKeyFromHex(std::string_view _hex) {
  VoiceKey key;
  // The length has to be checked separately: sodium_hex2bin also accepts fewer digits and would
  // leave the rest of the key unset. Without an end pointer it fails on any character that is not
  // a hex digit.
  if (_hex.size() != 2 * key.size() ||
      sodium_hex2bin(key.data(), key.size(), _hex.data(), _hex.size(), nullptr, nullptr, nullptr) !=
          0) {
    return std::nullopt;
  }
  return key;
}

VoiceKeyPair VoiceKeyPair::Generate() {
  RequireSodium();
  VoiceKey secret;
  randombytes_buf(secret.data(), secret.size());
  return FromSecret(secret);
}

// The public key follows from the secret one, so keeping the secret is enough to restore the pair.
VoiceKeyPair VoiceKeyPair::FromSecret(const VoiceKey& _secretKey) {
  RequireSodium();
  VoiceKeyPair pair{{}, _secretKey};
  if (crypto_scalarmult_base(pair.publicKey.data(), _secretKey.data()) != 0) {
    throw std::runtime_error("Cannot make a key pair.");
  }
  return pair;
}

std::string SealHello(std::string_view _token, std::string_view _clientID, const VoiceKeyPair& _app,
                      const VoiceKey& _relay) {
  const std::string content = ByteWriter().Text(_token).Text(_clientID).Take();
  return ByteWriter()
      .Number(HELLO)
      .Array(_app.publicKey)
      .Rest(Box(HELLO, content, _app, _relay))
      .Take();
}

std::optional<VoiceHello> OpenHello(std::string_view _packet, const VoiceKeyPair& _relay) {
  ByteReader packet(_packet);
  if (packet.Number<uint8_t>() != HELLO) return std::nullopt;
  // Only a claim until Unbox succeeds, which ties the key to the contents of the box.
  const VoiceKey appKey = packet.Array<VOICE_KEY_SIZE>();
  const std::string plain = Unbox(HELLO, packet, _relay, appKey);

  ByteReader content(plain);
  // Braces evaluate from left to right, so the token is read before the client ID, in the order in
  // which SealHello wrote them. Parentheses would not guarantee that.
  VoiceHello hello{appKey, std::string(content.Text()), std::string(content.Text())};
  if (!content.Ok()) return std::nullopt;
  return hello;
}

std::string SealWelcome(const VoiceWelcome& _welcome, const VoiceKeyPair& _relay,
                        const VoiceKey& _app) {
  // 4 bytes of session number and 32 of key, written in the order in which OpenWelcome reads them.
  const std::string content =
      ByteWriter().Number(_welcome.sessionID).Array(_welcome.relaySessionKey).Take();
  return ByteWriter().Number(WELCOME).Rest(Box(WELCOME, content, _relay, _app)).Take();
}

std::optional<VoiceWelcome> OpenWelcome(std::string_view _packet, const VoiceKeyPair& _app,
                                        const VoiceKey& _relay) {
  ByteReader packet(_packet);
  if (packet.Number<uint8_t>() != WELCOME) return std::nullopt;
  // Unlike the app key in a hello, `_relay` comes from the caller, so a packet can't choose the
  // key it is checked against.
  const std::string plain = Unbox(WELCOME, packet, _app, _relay);

  ByteReader content(plain);
  const VoiceWelcome welcome{content.Number<uint32_t>(), content.Array<VOICE_KEY_SIZE>()};
  if (!content.Ok()) return std::nullopt;
  return welcome;
}

}  // namespace piecemeal
