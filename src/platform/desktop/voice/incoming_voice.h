#pragma once

#include <memory>
#include <string>

#include <opus/opus.h>
#include <speex/speex_jitter.h>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// One stretch of one speaker's talk: puts frames that arrive unevenly back in step, and makes up
/// for those that never do.
class IncomingVoice {
 public:
  explicit IncomingVoice(uint32_t _firstFrameNumber);

  void Put(uint32_t _frameNumber, std::string _opus);
  AudioFrame Next();
  /// Nothing has been there to play for so long that the speaker must have stopped.
  [[nodiscard]] bool HasEnded() const;

 private:
  std::unique_ptr<JitterBuffer, decltype(&jitter_buffer_destroy)> buffer;
  std::unique_ptr<OpusDecoder, decltype(&opus_decoder_destroy)> decoder;
  uint32_t firstFrameNumber;
  int missedInARow = 0;
};

}  // namespace piecemeal
