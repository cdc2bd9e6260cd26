#include "platform/desktop/voice/outgoing_voice.h"

#include "base/byte_stream.h"
#include "platform/desktop/voice/loudness.h"

namespace piecemeal {
namespace {

/// Hides a lost frame of a held sound far better than the mode meant for telephony.
constexpr int APPLICATION = OPUS_APPLICATION_AUDIO;
constexpr int BITS_PER_SECOND = 24'000;
constexpr int COMPLEXITY = 5;
constexpr int MAX_FRAME_BYTES = 200;
/// Sending goes on through the pauses within a sentence.
constexpr int HANGOVER_FRAMES = std::chrono::seconds(1) / VOICE_FRAME_TIME;

}  // namespace

OutgoingVoice::OutgoingVoice()
    : encoder(opus_encoder_create(VOICE_SAMPLE_RATE, 1, APPLICATION, nullptr),
              opus_encoder_destroy) {
  if (!encoder) throw std::bad_alloc();
  opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(BITS_PER_SECOND));
  opus_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(COMPLEXITY));
  // Packets of changing size would give away something of the words, encrypted or not.
  opus_encoder_ctl(encoder.get(), OPUS_SET_VBR(0));
}

std::optional<std::string> OutgoingVoice::Encode(const AudioFrame& _frame) {
  if (Loudness(_frame) > 0) framesUntilPause = HANGOVER_FRAMES;
  if (framesUntilPause == 0) return std::nullopt;
  --framesUntilPause;

  std::string coded(MAX_FRAME_BYTES, '\0');
  const int size = opus_encode(encoder.get(), _frame.data(), VOICE_FRAME_SAMPLES,
                               AsWritableBytes(coded), MAX_FRAME_BYTES);
  if (size <= 0) return std::nullopt;
  coded.resize(static_cast<size_t>(size));
  return coded;
}

}  // namespace piecemeal
