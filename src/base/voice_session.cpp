/*
 * Encrypts and authenticates the datagrams of a running voice session. Start derives one key for
 * each direction; Seal encodes a message, numbers it and encrypts it. Open checks the session
 * number, then the tag, then whether the counter is new, and only then decodes. The header travels
 * in clear, so IdOf can tell the session before a key is chosen. Sending and receiving both change
 * the session's counters, so one object has to serve for its whole life.
 */
#include "base/voice_session.h"

#include <sodium.h>

#include "base/byte_stream.h"

namespace piecemeal {
namespace {

constexpr auto SESSION = static_cast<uint8_t>(VoicePacketType::SESSION);
// 1 byte of type, 4 of session number and 8 of counter: 13. The last 12 are the nonce.
constexpr size_t HEADER_SIZE = sizeof(uint8_t) + sizeof(uint32_t) + sizeof(uint64_t);
constexpr size_t TAG_SIZE = crypto_aead_chacha20poly1305_ietf_ABYTES;

// These values are the first encrypted byte of a message, so both ends must agree on them.
enum MessageKind : uint8_t { STAY = 1, STANDING = 2, SPEECH = 3, GOODBYE = 4 };

ByteWriter Begin(MessageKind _kind) { return ByteWriter().Number<uint8_t>(_kind); }

std::string Encode(const VoiceStay& _stay) {
  return Begin(STAY).Number(_stay.attempt).Rest(_stay.token).Take();
}

std::string Encode(const VoiceStanding& _standing) {
  return Begin(STANDING)
      .Number(_standing.attempt)
      .Number<uint8_t>(_standing.inChannel ? 1 : 0)
      .Take();
}

std::string Encode(const VoiceSpeech& _speech) {
  // The sound goes last because Rest has no end mark of its own; the speaker is written as Text so
  // that the reader can tell where it stops.
  return Begin(SPEECH).Number(_speech.frameNumber).Text(_speech.speaker).Rest(_speech.opus).Take();
}

std::string Encode(const VoiceGoodbye&) { return Begin(GOODBYE).Take(); }

std::optional<VoiceMessage> Decode(std::string_view _plain) {
  ByteReader in(_plain);
  std::optional<VoiceMessage> message;
  switch (in.Number<uint8_t>()) {
    case STAY: message = VoiceStay{in.Number<uint32_t>(), std::string(in.Rest())}; break;
    case STANDING: message = VoiceStanding{in.Number<uint32_t>(), in.Number<uint8_t>() != 0}; break;
    case SPEECH:
      message = VoiceSpeech{in.Number<uint32_t>(), std::string(in.Text()), std::string(in.Rest())};
      break;
    case GOODBYE: message = VoiceGoodbye{}; break;
    default: break;
  }
  // An unknown kind has left the message empty, and one that was cut short fails Ok; both come out
  // as nothing.
  return in.Ok() ? message : std::nullopt;
}

/// The header without its type byte: unique under a key, because it ends in the counter.
const unsigned char* Nonce(std::string_view _packet) {
  static_assert(HEADER_SIZE - 1 == crypto_aead_chacha20poly1305_ietf_NPUBBYTES);
  return AsBytes(_packet.substr(1));
}

}  // namespace

std::optional<VoiceSession> VoiceSession::Start(End _end, uint32_t _id, const VoiceKeyPair& _own,
                                                const VoiceKey& _other) {
  VoiceSession session;
  session.id = _id;
  const auto derive =
      _end == End::APP ? crypto_kx_client_session_keys : crypto_kx_server_session_keys;
  if (derive(session.receiveKey.data(), session.sendKey.data(), _own.publicKey.data(),
             _own.secretKey.data(), _other.data()) != 0) {
    return std::nullopt;
  }
  return session;
}

std::optional<uint32_t> VoiceSession::IdOf(std::string_view _packet) {
  ByteReader header(_packet);
  // 13 bytes of header and 16 of tag would leave no room for the message kind, so 30 bytes is the
  // shortest packet accepted. Open relies on this for its own subtractions.
  if (_packet.size() <= HEADER_SIZE + TAG_SIZE || header.Number<uint8_t>() != SESSION)
    return std::nullopt;
  return header.Number<uint32_t>();
}

std::string VoiceSession::Seal(const VoiceMessage& _message) {
  return SealBytes(std::visit([](const auto& _content) { return Encode(_content); }, _message));
}

std::string VoiceSession::SealBytes(std::string_view _plain) {
  // The counter rises with every packet, because a nonce must never repeat under one key. Sealing
  // with two copies of a session would break that.
  std::string packet = ByteWriter().Number(SESSION).Number(id).Number(++sent).Take();
  // Room for the ciphertext and the tag: a message of 20 bytes makes a packet of 13 + 20 + 16 =
  // 49. Resizing may move the buffer, so pointers into it are taken afterwards.
  packet.resize(HEADER_SIZE + _plain.size() + TAG_SIZE);
  crypto_aead_chacha20poly1305_ietf_encrypt(AsWritableBytes(packet) + HEADER_SIZE, nullptr,
                                            AsBytes(_plain), _plain.size(), nullptr, 0, nullptr,
                                            Nonce(packet), sendKey.data());
  return packet;
}

std::optional<VoiceMessage> VoiceSession::Open(std::string_view _packet) {
  if (IdOf(_packet) != id) return std::nullopt;
  // Skips type and session number, 13 - 8 = 5 bytes, to start at the counter.
  ByteReader packet(_packet.substr(HEADER_SIZE - sizeof(uint64_t)));
  const auto counter = packet.Number<uint64_t>();
  const std::string_view sealed = packet.Rest();

  std::string plain(sealed.size() - TAG_SIZE, '\0');
  const bool genuine = crypto_aead_chacha20poly1305_ietf_decrypt(
                           AsWritableBytes(plain), nullptr, nullptr, AsBytes(sealed), sealed.size(),
                           nullptr, 0, Nonce(_packet), receiveKey.data()) == 0;
  // Admit comes second because it changes the window. A forged packet with a huge counter would
  // otherwise push out the genuine ones.
  if (!genuine || !Admit(counter)) return std::nullopt;
  return Decode(plain);
}

// Bit n of `received` stands for the counter highestReceived - n. With 10 as the highest, 13
// shifts the bits by 3 and sets bit 0. A late 11 then has age 2 and is admitted once; a second 11
// finds its bit set.
bool VoiceSession::Admit(uint64_t _counter) {
  if (_counter > highestReceived) {
    // A jump of a whole window or more leaves nothing to remember, so the shift stops there.
    received <<= std::min<uint64_t>(_counter - highestReceived, REPLAY_WINDOW);
    highestReceived = _counter;
  }
  const uint64_t age = highestReceived - _counter;
  // A counter older than the window can't be told from a repeat, so it is refused as well.
  if (age >= REPLAY_WINDOW || received[age]) return false;
  received[age] = true;
  return true;
}

}  // namespace piecemeal
