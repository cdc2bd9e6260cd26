/*
 * Passes made-up frames through the encoder, the mixer and the echo canceller one at a time,
 * without a sound device or a network. Tones stand for voices, so a frame is judged by whether its
 * pitch can be found in it. The random numbers start from a fixed seed, which makes every run meet
 * the same losses and noise.
 */
#include <map>
#include <random>

#include <gmock/gmock.h>

#include "platform/desktop/voice/echo_canceller.h"
#include "platform/desktop/voice/loudness.h"
#include "platform/desktop/voice/mixer.h"
#include "platform/desktop/voice/outgoing_voice.h"
#include "support/voice/tones.h"

namespace piecemeal {
namespace {

constexpr double PITCH = 400;

TEST(VoiceSound, LostLateAndOvertakenFramesLeaveNoLongGap) {
  std::mt19937 random(7);
  OutgoingVoice microphone;
  Mixer mixer;
  std::multimap<int, VoiceSpeech> inFlight;
  int gap = 0;
  int longestGap = 0;
  int damaged = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    // The numbers wrap around on the way.
    VoiceSpeech speech{UINT32_MAX - 100 + frame, "ada",
                       microphone.Encode(ToneFrame(PITCH, frame)).value()};
    // One frame in about twenty is lost, and the rest arrive zero to two frames late. A frame sent
    // at 10 with a delay of 2 comes after the one sent at 11 with none.
    if (random() % 20 != 0) inFlight.emplace(frame + random() % 3, std::move(speech));
    while (auto due = inFlight.extract(frame)) mixer.Put(std::move(due.mapped()));
    mixer.SetAudible("ada", true);

    const bool sounds = FramesWithTone(PITCH, mixer.Next()) == 1;
    // The first ten frames may be silent while the mixer gathers its start, so they aren't
    // counted.
    if (frame < 10) continue;
    gap = sounds ? 0 : gap + 1;
    damaged += sounds ? 0 : 1;
    longestGap = std::max(longestGap, gap);
  }
  EXPECT_LE(longestGap, 3);
  // About 75 of the 1500 frames are lost, so fewer than 30 without the tone means that the mixer
  // fills in for most of them.
  EXPECT_LT(damaged, 30);
}

TEST(VoiceSound, NonsenseFromASpeakerPassesAndTheirNextWordsAreHeard) {
  std::mt19937 random(7);
  Mixer mixer;
  for (int frame = 0; frame < 500; ++frame) {
    std::string noise(random() % 200, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    // Even frames have numbers that follow on and odd ones have wild numbers; the contents are 0
    // to 199 random bytes, so an empty one can occur too.
    mixer.Put({static_cast<uint32_t>(frame % 2 == 0 ? frame : random()), "ada", noise});
    mixer.Next();
  }

  mixer.SetAudible("ada", true);
  OutgoingVoice microphone;
  int heard = 0;
  // The numbers begin at 0 again after the wild ones, and the mixer must find its way back to them
  // within half of these 50 frames.
  for (uint32_t frame = 0; frame < 50; ++frame) {
    mixer.Put({frame, "ada", microphone.Encode(ToneFrame(PITCH, frame)).value()});
    heard += FramesWithTone(PITCH, mixer.Next());
  }
  EXPECT_GT(heard, 25);
}

TEST(VoiceSound, SilenceIsNotSent) {
  OutgoingVoice microphone;
  EXPECT_FALSE(microphone.Encode({}));
  EXPECT_TRUE(microphone.Encode(ToneFrame(PITCH, 0)));
  EXPECT_TRUE(microphone.Encode({})) << "a pause between words";
  // Sending goes on for a while after speech, so that short pauses aren't cut. Five frames are a
  // tenth of a second, so these hundred last two seconds and outlive it.
  for (int frame = 0; frame < 100; ++frame) microphone.Encode({});
  EXPECT_FALSE(microphone.Encode({}));
}

TEST(VoiceSound, TheSpeakersEchoIsTakenOutAndTheUsersVoiceIsKept) {
  std::mt19937 random(7);
  EchoCanceller canceller;
  std::deque<AudioFrame> room(5);  // A tenth of a second from speaker to microphone.
  const auto step = [&](const AudioFrame& _voice) {
    AudioFrame played;
    for (int16_t& sample : played)
      sample = static_cast<int16_t>(static_cast<int>(random() % 8000) - 4000);
    canceller.Played(played);
    // The new frame goes in before the front one is taken out, so what the microphone hears is
    // exactly five frames old.
    room.push_back(played);
    AudioFrame captured;
    std::ranges::transform(room.front(), _voice, captured.begin(),
                           [](int _echo, int _own) { return _echo / 2 + _own; });
    room.pop_front();
    return canceller.Clean(captured);
  };

  // Six seconds of echo alone, in which the canceller learns the delay and strength of the room.
  for (int frame = 0; frame < 300; ++frame) step({});
  EXPECT_LT(Loudness(step({})), 0.1) << "the echo alone would be about 0.55";

  for (int frame = 0; frame < 10; ++frame) step(ToneFrame(PITCH, frame));
  // The noise still plays under the tone, so the voice has to survive while echo is being taken
  // out.
  EXPECT_GT(LevelOf(PITCH, step(ToneFrame(PITCH, 10))), TONE_LEVEL / 2);
}

}  // namespace
}  // namespace piecemeal
