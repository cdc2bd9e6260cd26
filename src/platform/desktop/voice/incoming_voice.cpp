#include "platform/desktop/voice/incoming_voice.h"

#include "base/byte_stream.h"
#include "base/voice_handshake.h"

namespace piecemeal {
namespace {

/// The jitter buffer counts time in frames here.
constexpr int ONE_FRAME = 1;
constexpr int MAX_CONCEALED_FRAMES = 8;
/// No stretch of talk lasts a week. Holding numbers to it keeps the jitter buffer's sums in range
/// whatever a speaker sends.
constexpr int32_t MAX_FRAME_DISTANCE = std::chrono::weeks(1) / VOICE_FRAME_TIME;

}  // namespace

IncomingVoice::IncomingVoice(uint32_t _firstFrameNumber)
    : buffer(jitter_buffer_init(ONE_FRAME), jitter_buffer_destroy),
      decoder(opus_decoder_create(VOICE_SAMPLE_RATE, 1, nullptr), opus_decoder_destroy),
      firstFrameNumber(_firstFrameNumber) {
  if (!buffer || !decoder) throw std::bad_alloc();
}

void IncomingVoice::Put(uint32_t _frameNumber, std::string _opus) {
  const auto distance = static_cast<int32_t>(_frameNumber - firstFrameNumber);
  if (_opus.empty() || distance > MAX_FRAME_DISTANCE || distance < -MAX_FRAME_DISTANCE) return;
  JitterBufferPacket packet{};
  packet.data = _opus.data();
  packet.len = static_cast<uint32_t>(_opus.size());
  packet.timestamp = static_cast<uint32_t>(distance);
  packet.span = ONE_FRAME;
  jitter_buffer_put(buffer.get(), &packet);
}

AudioFrame IncomingVoice::Next() {
  std::array<char, MAX_VOICE_PACKET_SIZE> coded{};
  JitterBufferPacket packet{};
  packet.data = coded.data();
  packet.len = coded.size();
  int32_t offset = 0;
  const bool arrived =
      jitter_buffer_get(buffer.get(), &packet, ONE_FRAME, &offset) == JITTER_BUFFER_OK;
  jitter_buffer_tick(buffer.get());
  missedInARow = arrived ? 0 : missedInARow + 1;

  // Given no bytes, the decoder carries the sound on from the frames before.
  AudioFrame frame{};
  const int samples =
      opus_decode(decoder.get(), arrived ? AsBytes({coded.data(), packet.len}) : nullptr,
                  arrived ? static_cast<int>(packet.len) : 0, frame.data(), VOICE_FRAME_SAMPLES, 0);
  return samples == VOICE_FRAME_SAMPLES ? frame : AudioFrame{};
}

bool IncomingVoice::HasEnded() const { return missedInARow > MAX_CONCEALED_FRAMES; }

}  // namespace piecemeal
