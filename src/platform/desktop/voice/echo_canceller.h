#pragma once

#include <deque>
#include <memory>

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include "platform/desktop/voice/audio_device.h"

namespace piecemeal {

/// Takes what the speaker played back out of what the microphone hears.
class EchoCanceller {
 public:
  EchoCanceller();

  void Played(const AudioFrame& _frame);
  AudioFrame Clean(const AudioFrame& _captured);

 private:
  std::unique_ptr<SpeexEchoState, decltype(&speex_echo_state_destroy)> filter;
  std::unique_ptr<SpeexPreprocessState, decltype(&speex_preprocess_state_destroy)> suppressor;
  std::deque<AudioFrame> played;  ///< Not yet matched with a captured frame.
};

}  // namespace piecemeal
